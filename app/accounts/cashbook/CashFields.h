#pragma once
// The input fields of the cash book's dialogs, made one way: a captioned field of an input format.

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"

#include <QWidget>

namespace accounts::cashbook {

inline basisTextbox *cashField(QWidget *parent, const char *name, const char *caption, int inputFormat)
{
    auto *box = new basisTextbox(parent);
    box->setObjectName(QLatin1String(name));
    box->setCaption(QString::fromUtf8(caption));
    box->setInputFormat(inputFormat);
    return box;
}

inline basisCheckbox *cashSwitch(QWidget *parent, const char *name, const char *caption)
{
    auto *box = new basisCheckbox(parent);
    box->setObjectName(QLatin1String(name));
    box->setCaption(QString::fromUtf8(caption));
    return box;
}

} // namespace accounts::cashbook
