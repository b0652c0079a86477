#include <gtest/gtest.h>
#include <unistd.h>

#include "support/docx.h"
#include "support/temporary_file.h"

namespace qn::test {
namespace {

// Its size in 32 bits would be exactly that of the sound package with which it begins.
TEST(ImportPipeline, AFileOfFourGibibytesIsRefused) {
    const Bytes package = Docx().Build();
    const TemporaryFile file(package);
    ASSERT_EQ(ftruncate(static_cast<int>(file.Handle()), (off_t{1} << 32) + std::ssize(package)), 0);

    std::uint64_t cell = QN_HOST_VERSION;
    EXPECT_EQ(QN_Import(nullptr, file.Handle(), nullptr, &cell, nullptr, nullptr), QN_ERROR_BAD_INPUT);
}

}  // namespace
}  // namespace qn::test
