#pragma once
// What the trees of account folders share, in the explorer and in the rubric assignment: Backspace folds the
// selected folder up and shows its accounts again, and sub-folders that cannot be read are answered with the
// designed notice instead of the error window.

#include <functional>
#include <memory>

class QTreeWidget;
class clsFIBUKONTENGRUPPEN;
class clsFIBUKONTENGRUPPENItem;

namespace accounting::chart {

// Backspace released in the tree folds its current node up; `folded` then shows the node's accounts again.
void foldOnBackspace(QTreeWidget &tree, std::function<void()> folded);
// The folder's sub-folders, read when it is first opened; none, after "Fehler beim Einlesen der Daten", when they
// could not be read.
std::shared_ptr<clsFIBUKONTENGRUPPEN> subFoldersOf(clsFIBUKONTENGRUPPENItem &folder);

} // namespace accounting::chart
