#pragma once

#include <windows.h>

#include "platform/metafile.h"
#include "platform/win32/handles.h"

namespace qn::platform {

using MetafileHandle = Owned<HMETAFILE, DeleteMetaFile>;

// Null when GDI refuses the bytes.
MetafileHandle OpenMetafile(std::span<const std::uint8_t> bytes);

// Nothing for a null handle.
std::optional<Metafile> BytesOfMetafile(HMETAFILE handle);

}  // namespace qn::platform
