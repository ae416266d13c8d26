#pragma once
// Which content control a program identifier (PROGID of the program registry, e.g. "Tavoro.conTODAY") stands for.
// Identifiers are compared without regard to case. A program whose content is not part of this version has no
// entry: the frame leaves it out of its program lists, and opening it by code gives an empty window and an error.
// The frame knows only its start page; the program registers the other screens at its start, so that the frame
// never depends on the screens it opens by name.

#include <functional>
#include <QString>

class clsPROGRAMMEItem;

namespace shell {

class ContentControl;

// Every content derives from ContentControl, so that it answers the whole command set of the frame.
using ContentFactory = std::function<ContentControl *()>;

// Registers (or, with an empty factory, removes) the content of an identifier; returns the previous factory.
ContentFactory registerContent(const QString &progId, ContentFactory factory);
// A new content control for the identifier, or nullptr when there is none.
ContentControl *createContent(const QString &progId);
bool hasContent(const QString &progId);
// Whether the frame lists the program in its button bar and view menu: visible (KZVISIBLE) and part of this
// version.
bool offersProgram(const clsPROGRAMMEItem &program);

} // namespace shell
