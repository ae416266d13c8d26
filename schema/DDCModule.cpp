/*
 * Keeps one state for the process in a function-local static, built on first use. The error
 * collection is held weakly and reads as null once it is destroyed; the database layer is owned
 * here, made on demand and told of every later setErrors.
 */
#include "DDCModule.h"

#include "dblayer/clsDbLayer.h"
#include "ddc/clsDDCApplication.h"
#include "platform/clsErrors.h"

#include <memory>
#include <QPointer>

namespace ddcmodule {

namespace {
struct State
{
    clsDDCApplication *root = nullptr;
    QPointer<clsErrors> errors;
    std::unique_ptr<clsDbLayer> layer;
};

State &state()
{
    static State module;
    return module;
}
} // namespace

clsDDCApplication *root()
{
    return state().root;
}

void setRoot(clsDDCApplication *root)
{
    state().root = root;
}

clsErrors *errors()
{
    return state().errors;
}

void setErrors(clsErrors *errors)
{
    state().errors = errors;
    if (state().layer)
        state().layer->setErrors(errors);
}

clsDbLayer *DBLayer()
{
    State &module = state();
    if (!module.layer) {
        module.layer = std::make_unique<clsDbLayer>();
        // Read only while the layer is made: setRoot has to come before the first DBLayer call for
        // the debug window to reach it.
        if (module.root)
            module.layer->setDebugWindow(module.root->DebugWindow());
        module.layer->setErrors(module.errors);
    }
    return module.layer.get();
}

void ErrorHandling(qint32 number, const QString &description, const QString &objekt, const QString &routine,
                   const QString &extra)
{
    if (description.isEmpty() || !state().errors)
        return;
    state().errors->Add(number, description, description, objekt, routine, extra, true);
}

} // namespace ddcmodule
