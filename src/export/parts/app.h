/*
 * Declares the writer of /docProps/app.xml; forward declarations spare its users the includes.
 */
#pragma once

namespace qn {

class CFPackage;
struct DocumentSetup;

void WriteAppPropsPart(CFPackage& package, const DocumentSetup& setup);

}  // namespace qn
