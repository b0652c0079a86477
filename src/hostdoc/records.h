#pragma once

// Every stored record of the host's binary document. Lengths are twips; positions and indexes are 1-based, 0 is none.

#include "hostdoc/block_records.h"
#include "hostdoc/document_records.h"
#include "hostdoc/format_records.h"
#include "hostdoc/object_records.h"
