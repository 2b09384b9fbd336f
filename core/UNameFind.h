#pragma once
// The find of a goods line by its name in a grid's rows, as the lists and documents offer
// it: Shift+F asks for the text ("جستجوي کالا") and moves to the first row whose name
// holds it (in the Persian comparison form); F6 goes on from the row after the current
// one. No row: kMsgNameFindNone for a new find, kMsgNameFindNoMore when going on, and the
// next F6 starts again at the first row. An empty list: kMsgNameFindNoRows. An empty text
// does nothing.

#include <QString>

class QFont;
namespace db {
class DataSet;
}
namespace grid {
class GridView;
}

inline const QString kMsgNameFindNone = QStringLiteral("آيتم مورد نظر يافت نشد");
inline const QString kMsgNameFindNoMore = QStringLiteral("آيتم مورد نظر ديگر يافت نشد");
inline const QString kMsgNameFindNoRows = QStringLiteral("هيچ موردي براي جستجو وجود ندارد");

struct TNameFind {
    QString text;       // the last find's text
    bool fresh = true;  // the next find starts at the first row
};

// Shift+F: the text asked (the last one proposed), then the find from the first row.
void AskNameFind(TNameFind& f, db::DataSet& rows, grid::GridView& grid, const QString& field, const QFont& font);
// F6: the find from the row after the current one.
void NextNameFind(TNameFind& f, db::DataSet& rows, grid::GridView& grid, const QString& field);
