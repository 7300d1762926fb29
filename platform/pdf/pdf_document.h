// A document as a PDF file: A4 portrait pages whose canvas unit is a tenth of a point, the
// polygons as vector paths and the texts in one TrueType font, embedded (CIDFontType2,
// Identity-H, the outlines of the glyphs drawn only) with a ToUnicode map, so that the Japanese
// prints anywhere and can be searched and copied.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/document.h"
#include "platform/pdf/true_type_font.h"

namespace kubrix {

// 210 x 297 mm in tenths of a point.
inline constexpr Size kA4{5953, 8419};

class PdfDocument final : public Document {
 public:
  explicit PdfDocument(TrueTypeFont font);
  ~PdfDocument() override;

  Size PageSize() const override { return kA4; }
  Canvas& NewPage() override;
  int PageCount() const override { return static_cast<int>(pages_.size()); }
  std::string Bytes() const override;

 private:
  class PageCanvas;

  TrueTypeFont font_;
  std::vector<std::string> pages_;  // each page's content stream
  std::unique_ptr<PageCanvas> canvas_;
  // Every glyph drawn, with the character it stands for, for the widths and the ToUnicode map.
  std::map<std::uint16_t, char32_t> glyphs_;
};

// The program's Japanese gothic (IPAPGothic from fonts-ipafont-gothic), or nothing when no font
// file of it can be read.
std::optional<TrueTypeFont> LoadWorksheetFont();

}  // namespace kubrix
