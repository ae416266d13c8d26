#include "TiledScreens.h"

#include "shell/basisContainer.h"
#include "shell/clsMDIChilds.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"
#include "texts/conTEXT.h"

#include <QApplication>
#include <QDir>

namespace {

fMDIChild *openTiledProgram(clsApplication &root, fMDI &frame, const char *name)
{
    const auto programs = root.Programme();
    for (qint32 i = 1; programs && i <= programs->CountAll(); ++i)
        if (const auto program = programs->Item(i); program->NAME() == QLatin1String(name))
            return frame.MDIChilds()->Add(program, QString(), true);
    return nullptr;
}

} // namespace

void saveTiledScreens(clsApplication &root, fMDI &frame, const QString &folder)
{
    const QList<QMdiSubWindow *> before = frame.findChildren<QMdiSubWindow *>();
    openTiledProgram(root, frame, "CONTODAY");
    openTiledProgram(root, frame, "CONADR");
    if (fMDIChild *window = openTiledProgram(root, frame, "CONTEXT")) {
        if (auto *editor = qobject_cast<texts::conTEXT *>(window->Container()->CurObject())) {
            auto documents = std::make_shared<clsTXDOKUMENTE>();
            documents->setParent(&root);
            const auto letter = documents->Add(pattern::StatusNew);
            letter->setART(txDokument);
            letter->setTITEL(QStringLiteral("Einladung zur Mitgliederversammlung"));
            editor->setDocument(letter);
        }
    }
    frame.MenuClick(QStringLiteral("mnuFensterNebeneinander"));
    QApplication::processEvents();
    frame.grab().save(QDir(folder).filePath(QStringLiteral("fenster_nebeneinander.png")));
    // The windows the tour opened go again; the letter was never saved, and nothing asks about it.
    for (QMdiSubWindow *window : frame.findChildren<QMdiSubWindow *>())
        if (!before.contains(window))
            if (auto *program = qobject_cast<fMDIChild *>(window))
                program->closeByProgram();
    QApplication::processEvents();
}
