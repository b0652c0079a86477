#pragma once

namespace qn {

class FormatReader;
class PackageIndex;
class Parser;
class PropertyRecorder;
class StyleSheet;
class Theme;
struct FormatState;
struct PropertyTokenList;
struct StyleRecord;

// Reads the styles part into the style sheet and the document defaults.
class StylesReader {
public:
    StylesReader(Parser& parser, StyleSheet& styles, FormatState& formats, FormatReader& format_reader,
                 PropertyRecorder& recorder, const Theme& theme)
        : parser_(parser),
          styles_(styles),
          formats_(formats),
          format_reader_(format_reader),
          recorder_(recorder),
          theme_(theme) {}

    // A part that is missing or cannot be inflated leaves the document without styles.
    void ReadStylesPart(const PackageIndex& package);

private:
    void OnStylesRoot();
    void OnStylesChild();

    void OnDocDefaultsChild();
    void BeginDefaults();
    void OnPPrDefaultChild();
    void OnRPrDefaultChild();
    void EndPPrDefault();
    void EndRPrDefault();

    void OnStyleStart();
    void OnStyleChild();
    void OnTblStylePrStart();
    void OnTblStylePrChild();

    Parser& parser_;
    StyleSheet& styles_;
    FormatState& formats_;
    FormatReader& format_reader_;
    PropertyRecorder& recorder_;
    const Theme& theme_;

    StyleRecord* style_ = nullptr;
    PropertyTokenList* band_ = nullptr;
};

}  // namespace qn
