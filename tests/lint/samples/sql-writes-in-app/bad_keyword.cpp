// A write statement opening a string in a screen.
bool stopRun(Layer &layer, qint32 id)
{
    return layer.run(QStringLiteral("DELETE FROM LAEUFE WHERE ID = ?"), id);
}
