#pragma once
// The links of the accounting window to the master data, the bookings and the evaluations. Each opens what the
// frame's menu item of the same function opens, through the command another part of the program registers for
// that item (shell/FrameActions.h), or a program window by its registry key. A link whose screen or report is not
// part of this version yet stays disabled and says why; once its part registers the menu item's command, the link
// works without a change here.

#include <QString>
#include <vector>

class QWidget;
class clsFIBUMANDANTENItem;

namespace accounting::window {

enum class LinkPanel { Stammdaten, Buchungen, Auswertungen };

struct WindowLink
{
    const char *label; // the link's object name
    LinkPanel panel;
    const char *caption;
    const char *menu;    // the frame's menu item whose registered command the link runs (or the link's own name,
                         // where it does what no menu item does), or nullptr
    const char *program; // the program-registry key of a program window the link opens, or nullptr
    bool costs = false;  // follows the client's cost-accounting switch
    bool vat = false;    // needs the client's VAT switch
};

// In the order the panels show them.
const std::vector<WindowLink> &windowLinks();

// Why the link cannot be used for the client (none: no client); empty when it can.
QString unavailableReason(const WindowLink &link, const clsFIBUMANDANTENItem *client);
// Runs the link's command; the batch list needs a current fiscal year.
void openLink(const WindowLink &link, QWidget *parent);
// Whether the screen behind the link is part of this version.
bool linkAvailable(const WindowLink &link);

} // namespace accounting::window
