#pragma once

#include "base/bytes.h"

// What the fuzz targets share. Beyond crashes and leaks, a broken promise of the interface aborts the run.

namespace qn::fuzz {

// Exports a host document. A package that comes out must hold only well-formed XML, and must import again.
void Export(ByteView document);

// Imports a package. A document that comes out must be one that the export accepts.
void ImportAndExport(ByteView package);

}  // namespace qn::fuzz
