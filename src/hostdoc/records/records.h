#pragma once

// Every stored record of the host's binary document. Lengths are twips; positions and indexes are 1-based, 0 is none.

#include "hostdoc/records/block_records.h"
#include "hostdoc/records/document_records.h"
#include "hostdoc/records/format_records.h"
#include "hostdoc/records/object_records.h"
