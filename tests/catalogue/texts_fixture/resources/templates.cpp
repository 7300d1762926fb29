// A single string constant naming a font in full-width characters.
const char* kFace = "ＭＳ Ｐゴシック";
