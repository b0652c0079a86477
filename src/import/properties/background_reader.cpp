#include "import/properties/background_reader.h"

#include "hostdoc/records/format_records.h"
#include "import/features/theme/theme.h"
#include "import/properties/property_readers.h"

namespace qn {

void BackgroundReader::OnBackground() {
    const Shading background = ReadShading(parser_.Attributes());
    const Color color = theme_.ResolveColor(background.theme_color, background.color);
    page_color_ = color == kAutoColor ? kHostNoColor : color;
    parser_.Descend(Bind<&BackgroundReader::OnBackgroundChild>(this));
}

// The page is filled with a drawing, for which no one colour stands.
void BackgroundReader::OnBackgroundChild() {
    page_color_ = kHostNoColor;
}

}  // namespace qn
