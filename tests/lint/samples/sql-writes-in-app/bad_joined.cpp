// A unit of work over two files made by a screen.
#include "pattern/JoinedUnitOfWork.h"

void both(pattern::DataContext &context, clsDbLayer &club, clsDbLayer &year)
{
    pattern::JoinedUnitOfWork work{context, club, year, QStringLiteral("fBuchen"), QStringLiteral("Buchen")};
}
