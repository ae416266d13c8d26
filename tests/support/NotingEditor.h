#pragma once
// The letter editor of the tests: opening a document notes it (and its header caption) and gives a window that the
// test keeps.

#include "texts/screens/TextScreenServices.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

inline textscreens::EditorOpener notingEditor(std::vector<std::shared_ptr<clsTXDOKUMENTEItem>> &opened,
                                              std::vector<std::unique_ptr<QWidget>> &windows,
                                              QStringList *captions = nullptr)
{
    return [&opened, &windows, captions](const std::shared_ptr<clsTXDOKUMENTEItem> &document, const QString &caption,
                                         bool) {
        opened.push_back(document);
        if (captions)
            *captions << caption;
        windows.push_back(std::make_unique<QWidget>());
        return windows.back().get();
    };
}
