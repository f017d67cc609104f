/*
 * Picks the notice for the calling screen and passes it with star_line to
 * services::PrintFramedScreen, which does the printing; any value other than kGameRun gets the
 * steady notice.
 */
#include "picks/framed_page.h"

#include "services/printer.h"
#include "services/screen.h"

namespace picks {

namespace colour = services::colour;

void PrintFramedPage(pc::VirtualPc& pc, FramedPage which, const std::string& star_line) {
  const services::FramedNotice notice =
      which == FramedPage::kGameRun
          ? services::FramedNotice{"  Printing The Screen...  ", colour::kBlink + colour::kWhite, colour::kBlack, 73}
          : services::FramedNotice{"   Printing The Screen...   ", colour::kWhite, colour::kBlack, 71};
  services::PrintFramedScreen(pc, notice, star_line);
}

}  // namespace picks
