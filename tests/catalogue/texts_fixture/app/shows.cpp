// A comment may quote "正解!", and so may a block comment:
/* "不正解!!"
 * "次"
 */
const char* url = "http://example.org/";  // the trailing comment "色" is a comment too
const char* semicolon = "a;b[";           // ; and [ in a literal
const char* shown = "正解!";
int count = Count('x', "//", "次");
const char* raw = R"(
  the body of a raw string: 色
)";
