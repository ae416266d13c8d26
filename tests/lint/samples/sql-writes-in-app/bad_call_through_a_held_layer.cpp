// The layer's transaction calls on a layer held by a member, whose type only the class's declaration tells.
#include "dblayer/clsDbLayer.h"

#include <memory>

class Cleanup
{
public:
    bool run();

private:
    std::shared_ptr<clsDbLayer> m_club;
};

bool Cleanup::run()
{
    auto &layer = *m_club;
    return layer.BeginTrans() && layer.CommitTrans();
}
