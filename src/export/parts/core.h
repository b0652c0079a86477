/*
 * Declares the writer of /docProps/core.xml; forward declarations spare its users the includes.
 */
#pragma once

namespace qn {

class CFPackage;
struct DocumentSetup;

void WriteCorePropsPart(CFPackage& package, const DocumentSetup& setup);

}  // namespace qn
