/*
 * Tests the plain-text class registry and the project key lookup. addRegistryLine and
 * removeRegistryLine rewrite a tab-separated file keyed by ProgID without regard to case.
 * SiqRegistryFind reads the file named by registryFilePath, which is chosen from SIQ_REGISTRY,
 * then XDG_CONFIG_HOME, then HOME. projectKeyFromConf parses conf text, and expectedProjectKey
 * prefers a non-empty SIQ_PROJECT_KEY over the siq.conf in SIQ_APP_DIR. The tests change process
 * environment variables and put them back or unset them before returning.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "entry/project_key.h"
#include "entry/registry_file.h"
#include "siq/host.h"

namespace siq::entry {
namespace {

namespace fs = std::filesystem;

// Reads the whole file into one string so the expectations can compare exact content, header line
// included.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fixture giving each test a fresh folder under /tmp, made by mkdtemp and removed with all its
// contents afterwards.
class TempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable array
        // rather than a string literal.
        char pattern[] = "/tmp/siq-entry-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

using RegistryFile = TempFolder;

TEST_F(RegistryFile, AddReplaceAndRemoveKeepOtherLines) {
    // The nested folder does not exist yet; adding the first line must create it along with the
    // file.
    const std::string file = (dir_ / "nested" / "registry").string();
    addRegistryLine(file, {"Other.Class", "{11111111-1111-1111-1111-111111111111}", "/x/a b.so"});
    addRegistryLine(file, {"q7tx2045.clsSIQuotation", "{CLSID}", "/old/lib.so"});
    // The same ProgID in another case replaces the earlier line in its place and takes the new
    // spelling, while the unrelated line and the header stay.
    addRegistryLine(file, {"Q7TX2045.CLSSIQUOTATION", "{CLSID}", "/new/lib.so"});
    EXPECT_EQ(readAll(file),
              "# ProgID\tCLSID\tlibrary\n"
              "Other.Class\t{11111111-1111-1111-1111-111111111111}\t/x/a b.so\n"
              "Q7TX2045.CLSSIQUOTATION\t{CLSID}\t/new/lib.so\n");

    ::setenv("SIQ_REGISTRY", file.c_str(), 1);
    // Output buffers for the CLSID and library path; their sizes are passed so the lookup can
    // refuse results that do not fit.
    char clsid[64], library[256];
    EXPECT_EQ(
        SiqRegistryFind("q7tx2045.clsSIQuotation", clsid, sizeof clsid, library, sizeof library),
        SIQ_S_OK);
    EXPECT_STREQ(library, "/new/lib.so");
    EXPECT_EQ(SiqRegistryFind("Other.Class", clsid, 8, library, sizeof library),
              SIQ_E_INVALIDARG);  // the CLSID does not fit
    EXPECT_EQ(SiqRegistryFind("Missing.Class", clsid, sizeof clsid, library, sizeof library),
              SIQ_E_CLASSNOTAVAILABLE);

    // Removal also matches without regard to case, so this differently spelled name removes the
    // line; the second call finds nothing and must not fail.
    removeRegistryLine(file, "q7tx2045.clsSiQuotation");
    removeRegistryLine(file, "q7tx2045.clsSIQuotation");  // already gone: nothing to do
    EXPECT_EQ(readAll(file),
              "# ProgID\tCLSID\tlibrary\n"
              "Other.Class\t{11111111-1111-1111-1111-111111111111}\t/x/a b.so\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "nested"), fs::directory_iterator()),
              1);  // no temporary file left behind
    ::unsetenv("SIQ_REGISTRY");
    ::setenv("SIQ_REGISTRY", (dir_ / "absent").c_str(), 1);
    // A registry path naming no file gives SIQ_E_REGISTRY, distinct from the code for a ProgID
    // missing from an existing file.
    EXPECT_EQ(SiqRegistryFind("Other.Class", clsid, sizeof clsid, library, sizeof library),
              SIQ_E_REGISTRY);
    ::unsetenv("SIQ_REGISTRY");
}

TEST_F(RegistryFile, FieldsWithTabsOrLineBreaksAreRefused) {
    const std::string file = (dir_ / "registry").string();
    // A tab or line break inside a field would break the line format, so it is refused before
    // anything is written and the file is never created.
    EXPECT_THROW(addRegistryLine(file, {"A\tB", "{C}", "/lib.so"}), std::invalid_argument);
    EXPECT_THROW(addRegistryLine(file, {"A", "{C}", "/lib\n.so"}), std::invalid_argument);
    EXPECT_FALSE(fs::exists(file));
}

TEST(RegistryPath, ExplicitFileThenConfigFolderThenHome) {
    // Saves the three variables first, recording unset apart from empty, so the caller's
    // environment can be restored exactly at the end.
    const char* saved[] = {"SIQ_REGISTRY", "XDG_CONFIG_HOME", "HOME"};
    std::string values[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = ::getenv(saved[i]);
        had[i] = v != nullptr;
        values[i] = v ? v : "";
    }
    ::setenv("HOME", "/home/clerk", 1);
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    ::setenv("SIQ_REGISTRY", "/tmp/reg", 1);
    EXPECT_EQ(registryFilePath(), "/tmp/reg");
    ::unsetenv("SIQ_REGISTRY");
    EXPECT_EQ(registryFilePath(), "/cfg/siq/registry");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(registryFilePath(), "/home/clerk/.config/siq/registry");
    for (int i = 0; i < 3; ++i)
        had[i] ? (void)::setenv(saved[i], values[i].c_str(), 1) : (void)::unsetenv(saved[i]);
}

TEST(ProjectKeyConf, ReadsTheProjectKeyLine) {
    // The key name matches without regard to case, blanks around name and value are trimmed, CRLF
    // line ends work, only the first '=' splits, a line starting with ';' is not read as the key,
    // and a longer name or a line with no '=' gives an empty result.
    const std::pair<const char*, const char*> cases[] = {
        {"ProjectKey=SIQ-DEMO-2045\n", "SIQ-DEMO-2045"},
        {"# settings\r\nOther=1\r\n  projectkey = Key With Blanks  \r\n", "Key With Blanks"},
        {"ProjectKey=a=b\n", "a=b"},
        {"; ProjectKey=commented\n", ""},
        {"ProjectKeyX=1\nProjectKey\n", ""},
        {"", ""},
    };
    for (const auto& [text, key] : cases) EXPECT_EQ(projectKeyFromConf(text), key) << text;
}

TEST(ProjectKeyConf, AByteOrderMarkDoesNotHideTheFirstKey) {
    // The leading byte order mark must be skipped so the first line's key is still recognised.
    EXPECT_EQ(projectKeyFromConf("\xEF\xBB\xBFProjectKey=K1\r\nReportUser=u\r\n"), "K1");
}

using ProjectKeySetting = TempFolder;

TEST_F(ProjectKeySetting, EnvironmentFirstThenAppFolderConf) {
    ::setenv("SIQ_APP_DIR", dir_.c_str(), 1);
    ::unsetenv("SIQ_PROJECT_KEY");
    // SIQ_APP_DIR points at the empty fixture folder, so with no environment key there is no
    // siq.conf to read yet.
    EXPECT_EQ(expectedProjectKey(), "");  // nothing configured
    std::ofstream(dir_ / "siq.conf") << "ProjectKey=FROM-FILE\n";
    EXPECT_EQ(expectedProjectKey(), "FROM-FILE");
    ::setenv("SIQ_PROJECT_KEY", "FROM-ENV", 1);
    EXPECT_EQ(expectedProjectKey(), "FROM-ENV");
    ::setenv("SIQ_PROJECT_KEY", "", 1);
    // An empty environment value does not count, so the file's key is used again.
    EXPECT_EQ(expectedProjectKey(), "FROM-FILE");
    ::unsetenv("SIQ_PROJECT_KEY");
    ::unsetenv("SIQ_APP_DIR");
}

}  // namespace
}  // namespace siq::entry
