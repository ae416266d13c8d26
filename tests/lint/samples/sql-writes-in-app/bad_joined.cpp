// A unit of work over two files made by a screen.
void both(Root &root, const QString &year)
{
    pattern::JoinedUnitOfWork work{root, year};
}
