#pragma once
// What the text screens share: the open club's member root and login, the way into the letter editor (a seam the
// program connects, so that these screens never build the editor themselves), the rights a stored document grants
// its reader, and the delete of a letter or template that keeps the entry when the delete failed.

#include <functional>
#include <memory>
#include <QString>

class QWidget;
class clsApplication;
class clsTXDOKUMENTEItem;

namespace pattern {
class CollectionBase;
}

namespace textscreens {

clsApplication *textRoot();
// The login of the open club, as documents store their author.
QString currentLogin();

// Opens the letter editor on a document: a new program window with that header caption (empty: the program's own
// title), brought forward when activate is set. Returns the window, or nullptr when the editor could not be opened.
using EditorOpener = std::function<QWidget *(const std::shared_ptr<clsTXDOKUMENTEItem> &document,
                                             const QString &headerCaption, bool activate)>;
// Installs the opener (an empty one removes it); returns the previous one.
EditorOpener setEditorOpener(EditorOpener opener);
// The installed opener's window; without one a notice says that the editor is not available, and nullptr. The
// window keeps `list` (the document's collection, which a new document needs for its save) as long as it lives.
QWidget *openInEditor(const std::shared_ptr<clsTXDOKUMENTEItem> &document, const QString &headerCaption = QString(),
                      bool activate = true, std::shared_ptr<pattern::CollectionBase> list = {});

// What a document allows the logged-in user. Deleting needs the document's own permission, no write protection
// and the user who wrote it; printing and exporting need their permissions.
enum class DocumentAction { Delete, Print, Export };
bool mayDo(const clsTXDOKUMENTEItem &document, DocumentAction action, const QString &login);
// The same, telling the user why not under "Hinweis".
bool checkMay(const clsTXDOKUMENTEItem &document, DocumentAction action, const QString &login);

// Deletes the document (a letter: its whole group, merge rows and body file). On failure the errors are shown, the
// document keeps its stored values and false is returned; the caller keeps the entry then.
bool deleteDocument(clsTXDOKUMENTEItem &document);

// The document's body file exists in the club's text folder.
bool bodyExists(const clsTXDOKUMENTEItem &document);

} // namespace textscreens
