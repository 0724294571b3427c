#pragma once
// Text from the database (UTF-8) in a printer's code page, through iconv.
#include <iconv.h>

#include <string>
#include <string_view>

namespace siq::device {

inline constexpr const char* kDefaultCodePage = "WINDOWS-1252";

class CodePage {
  public:
    // name: an iconv code page name ("WINDOWS-1252", "CP437", "UTF-8"); empty gives the
    // default. Raises AutomationError Invalid procedure call (5) for a name iconv lacks.
    explicit CodePage(std::string_view name);
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    // A character the code page lacks, and a byte that is no UTF-8, becomes "?".
    std::string convert(std::string_view utf8);
    // The same, appended to `out`.
    void appendConverted(std::string& out, std::string_view utf8);

  private:
    iconv_t cd_;
};

}  // namespace siq::device
