#pragma once

#include "base/zip/zip_package.h"
#include "import/package_index.h"
#include "import/parser.h"
#include "support/docx.h"

namespace qn::test {

// A package with its catalogue read, for running the reader of one part on its own.
struct OpenedPackage {
    explicit OpenedPackage(const Docx& docx) : archive(docx.Build()) {
        Require(zip.Open(archive));
        index.ReadContentTypes();
        index.ReadPackageRelationships();
        index.ResolveWellKnownParts();
    }

    Bytes archive;
    ZipPackage zip;
    Parser parser;
    PackageIndex index{zip, parser};
};

}  // namespace qn::test
