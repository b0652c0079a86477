/*
 * Runs whole conversions, an import followed by an export, and checks that eight threads working
 * at once get exactly what one thread gets alone. Both tests take their results from
 * ConvertBothWays: the first compares them across threads, the second looks in the main part for
 * traces of many kinds of content, so that the comparison is known to cover the writers behind
 * them.
 */
#include <gmock/gmock.h>

#include <future>
#include <latch>
#include <utility>
#include <vector>

#include "support/docx.h"
#include "support/rich_document.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

auto ConvertBothWays(const Bytes& package) {
    // A fresh record for each conversion, so that no two threads share one; the import and the
    // export of one conversion do share it.
    HostParamRecord params = RichHostParams();
    const Bytes document = TryImport(package, &params).document;
    return std::pair(document, MembersWithoutIds(ExportBytes(document, &params)));
}

TEST(Threads, EightAtOnceWriteWhatOneWrites) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 4;
    const Bytes package = RichPackage();
    // Holds each thread until all eight have arrived, so that their first conversions overlap.
    std::latch start(kThreads);
    const auto convert = [&] {
        start.arrive_and_wait();
        std::vector<decltype(ConvertBothWays(package))> results;
        for (int round = 0; round < kRounds; ++round) results.push_back(ConvertBothWays(package));
        return results;
    };
    std::vector<std::future<decltype(convert())>> threads;
    for (int i = 0; i < kThreads; ++i) threads.push_back(std::async(std::launch::async, convert));
    for (const auto& thread : threads) thread.wait();

    // Only now, so that the threads also race for whatever a first call sets up.
    const auto alone = ConvertBothWays(package);
    for (auto& thread : threads) EXPECT_THAT(thread.get(), testing::Each(alone));
}

TEST(Threads, TheirDocumentReachesEveryWriter) {
    const auto members = ConvertBothWays(RichPackage()).second;
    for (const char* element :
         {"<w:pStyle", "<w:numPr", "<w:tbl>", "DATE", "HYPERLINK", "<w:ddList", "<w:sdt>", "<w:bookmarkStart",
          "<w:headerReference", "r:embed", "r:link", "<w:txbxContent", "<o:OLEObject"}) {
        EXPECT_THAT(members.at("word/document.xml"), testing::HasSubstr(element));
    }
}

}  // namespace
}  // namespace qn::test
