#include "platform/fonts.h"

#include <windows.h>

#include <algorithm>

#include "platform/code_page.h"
#include "platform/win32/handles.h"

namespace qn::platform {

std::optional<RealizedFont> RealizeFont(const FontQuery& query) {
    constexpr LONG kOrdinaryHeight = -200;
    LOGFONTA wanted{.lfHeight = kOrdinaryHeight,
                    .lfWeight = FW_NORMAL,
                    .lfCharSet = query.charset,
                    .lfQuality = PROOF_QUALITY,
                    .lfPitchAndFamily = query.pitch_and_family};
    WideToCodePage(query.face, AnsiCodePage()).copy(wanted.lfFaceName, LF_FACESIZE - 1);
    const Owned<HFONT, DeleteObject> font(CreateFontIndirectA(&wanted));
    const auto screen = OpenScreen();
    if (!font || !screen) return std::nullopt;

    char face[LF_FULLFACESIZE]{};
    FONTSIGNATURE signature{};
    const HGDIOBJ previous = SelectObject(screen.get(), font.get());
    GetTextFaceA(screen.get(), LF_FULLFACESIZE - 1, face);
    GetTextCharsetInfo(screen.get(), &signature, 0);
    SelectObject(screen.get(), previous);

    RealizedFont realized{.face = CodePageToWide(face, AnsiCodePage())};
    std::ranges::copy(signature.fsUsb, realized.signature.unicode_subsets.begin());
    std::ranges::copy(signature.fsCsb, realized.signature.code_pages.begin());
    return realized;
}

}  // namespace qn::platform
