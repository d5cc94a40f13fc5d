#pragma once
// A number locale with a decimal comma ("1,5"), built into a temporary folder with localedef and set for
// LC_NUMERIC for the scope's life; "C" again afterwards. active() is false where no such locale can be made.
#include <clocale>
#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace qiv::test {

class DecimalCommaLocale {
  public:
    DecimalCommaLocale() {
        dir_.Write("comma.def",
                   "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n");
        const std::string cmd = "localedef -c -i '" + (dir_ / "comma.def") + "' -f ANSI_X3.4-1968 '" +
                                (dir_ / "comma") + "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) < 0) return;
        const char* old = std::getenv("LOCPATH");
        oldLocPath_ = old ? old : "";
        hadLocPath_ = old != nullptr;
        setenv("LOCPATH", dir_.path().c_str(), 1);
        active_ = std::setlocale(LC_NUMERIC, "comma") != nullptr;
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_NUMERIC, "C");
        if (hadLocPath_)
            setenv("LOCPATH", oldLocPath_.c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool active() const { return active_; }

  private:
    TempDir dir_;
    std::string oldLocPath_;
    bool hadLocPath_ = false;
    bool active_ = false;
};

}  // namespace qiv::test
