#include "picks/framed_page.h"

#include "services/printer.h"
#include "services/screen.h"

namespace picks {

namespace colour = toolkit::colour;

void PrintFramedPage(toolkit::VirtualPc& pc, FramedPage which, const std::string& star_line) {
  const toolkit::FramedNotice notice =
      which == FramedPage::kGameRun
          ? toolkit::FramedNotice{"  Printing The Screen...  ", colour::kBlink + colour::kWhite, colour::kBlack, 73}
          : toolkit::FramedNotice{"   Printing The Screen...   ", colour::kWhite, colour::kBlack, 71};
  toolkit::PrintFramedScreen(pc, notice, star_line);
}

}  // namespace picks
