// The database layer's write call made by a screen.
void forget(clsDbLayer *layer, const QString &sql)
{
    layer->ExecuteSQL(sql);
}
