#include "platform/language.h"

#include <windows.h>

#include <mlang.h>
#include <wrl/client.h>

#include <new>

#include "platform/win32/handles.h"
#include "platform/win32/legacy_language.h"
#include "platform/win32/wide_text.h"

namespace qn::platform {
namespace {

template <class Function>
Function* FindInKernel(const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("Kernel32"), name)));
}

// The other ids stand for "the user's language", "a locale without a number" and the like, and would make a document
// depend on the machine.
bool NamesALanguage(LCID lcid) {
    return PRIMARYLANGID(lcid) != LANG_NEUTRAL && PRIMARYLANGID(lcid) != LANG_INVARIANT;
}

std::wstring LocaleText(LCID lcid, LCTYPE item) {
    wchar_t text[LOCALE_NAME_MAX_LENGTH]{};
    return GetLocaleInfoW(lcid, item, text, LOCALE_NAME_MAX_LENGTH) > 0 ? text : L"";
}

}  // namespace

LCID LegacyTagToLcid(const std::wstring& tag) {
    // MinGW's libraries lack this interface's id.
    constexpr IID kMultiLanguage{0x275C23E1, 0x3747, 0x11D0, {0x9F, 0xEA, 0x00, 0xAA, 0x00, 0x3F, 0x86, 0x46}};
    Microsoft::WRL::ComPtr<IMultiLanguage> languages;
    const HRESULT result = CoCreateInstance(CLSID_CMultiLanguage, nullptr, CLSCTX_ALL, kMultiLanguage, &languages);
    const Owned<BSTR, SysFreeString> text(SysAllocString(tag.c_str()));
    if (result == E_OUTOFMEMORY || !text) throw std::bad_alloc();
    LCID lcid = 0;
    return SUCCEEDED(result) && SUCCEEDED(languages->GetLcidFromRfc1766(&lcid, text.get())) ? lcid : 0;
}

std::wstring LegacyLcidToTag(LCID lcid) {
    const std::wstring language = LocaleText(lcid, LOCALE_SISO639LANGNAME);
    const std::wstring country = LocaleText(lcid, LOCALE_SISO3166CTRYNAME);
    return language.empty() || country.empty() ? language : language + L'-' + country;
}

std::uint32_t LanguageTagToLcid(std::u16string_view tag) {
    static auto* const name_to_lcid = FindInKernel<decltype(LocaleNameToLCID)>("LocaleNameToLCID");
    const std::wstring name = ToSystemText(tag);
    const LCID lcid = name_to_lcid ? name_to_lcid(name.c_str(), 0) : LegacyTagToLcid(name);
    return NamesALanguage(lcid) ? lcid : 0;
}

std::u16string LcidToLanguageTag(std::uint32_t lcid) {
    static auto* const lcid_to_name = FindInKernel<decltype(LCIDToLocaleName)>("LCIDToLocaleName");
    const LANGID language = LANGIDFROMLCID(lcid);
    if (!NamesALanguage(language)) return {};
    if (!lcid_to_name) return FromSystemText(LegacyLcidToTag(language));
    wchar_t name[LOCALE_NAME_MAX_LENGTH]{};
    return lcid_to_name(language, name, LOCALE_NAME_MAX_LENGTH, 0) > 0 ? FromSystemText(name) : std::u16string();
}

CodePage AnsiCodePageOfLanguage(std::uint32_t lcid) {
    DWORD page = 0;
    GetLocaleInfoA(lcid, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER, reinterpret_cast<char*>(&page),
                   sizeof page);
    return page != CP_ACP ? page : AnsiCodePage();
}

}  // namespace qn::platform
