#pragma once
// Award goods of a sale invoice: the rule a goods line earns by its goods, quantity and the
// invoice's date, the award lines it writes into the temporary invoice (K_Kind "A",
// "کالاي جايزه", at the award goods' unit cost, KAward_PId the earning line), and their
// removal. The invoice form and the edit form use the one engine.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <functional>

class QPushButton;
class QWidget;
namespace grid {
class GridView;
}

// What the engine needs of the form: the temporary invoice, its date and the warehouse
// chosen in it (for award rows that name none).
struct TAwardDocument {
    int tmpId = 0;
    QDate date;
    QString warehouse;
};

class TAwardEngine {
public:
    // The target of the rule last found (0: a rule by quantity ranges).
    double AwardTargetQty = 0;

    // The applicable rule's Awh_RowID or 0; of several, the one starting latest, then the
    // highest id. Sets AwardTargetQty when one is found.
    int FindKalaAwardRule(const TAwardDocument& doc, const QString& goods, double qty);
    // Writes the award lines of the rule for a line of that quantity; a short or costless
    // award goods is skipped with its message. Nothing for rule 0.
    void InsertAwardKalaToTmp(const TAwardDocument& doc, int rule, double qty, double lineRowId);
    // False when the goods is stock-controlled in the warehouse and its stock is below qty.
    static bool HasAwardStock(const QString& warehouse, const QString& goods, double qty);
    // Deletes the award lines of a goods line.
    static void DeleteAwardsOfRow(int tmpId, double lineRowId);
    // The award lines of every goods line of the temporary invoice.
    void CalcAwardKalaFromDraftFactor(const TAwardDocument& doc);
    // The award lines of one goods line anew (its present quantity): after a write.
    void RebuildAwardsOfRow(const TAwardDocument& doc, double lineRowId);
};

// The award grid's commands on one award line of a temporary invoice: delete after the
// question, or change its quantity (asked, above 0); each tells what it did. True when the
// line was written.
enum class TAwardLineCommand { Delete, Change };
bool RunAwardLineCommand(QWidget* form, const QString& who, TAwardLineCommand command, int tmpId, qint64 awardRowId,
                         const Currency& qty);

// The award grid with its change and delete buttons under it (or beside it), as one page;
// the buttons run `run` with their command.
struct TAwardPage {
    QWidget* page = nullptr;
    QPushButton* edit = nullptr;     // "اصلاح"
    QPushButton* remove = nullptr;   // "حذف"
};
TAwardPage NewAwardPage(QWidget* parent, grid::GridView* grid, const std::function<void(TAwardLineCommand)>& run,
                        bool beside = false);

inline const QString kMsgAwardAskDelete = QStringLiteral("آيا مطمئن به حذف اين جايزه از فاکتور هستيد؟");
inline const QString kMsgAwardDeleted = QStringLiteral("جايزه مورد نظر بدرستي حذف شد");
inline const QString kMsgAwardChanged = QStringLiteral("جايزه مورد نظر بدرستي اصلاح شد");
inline const QString kMsgAwardShortStock =
    QStringLiteral("براي کالاي مورد نظر جايزه تعريف شده است. ولي موجودي جايزه به تعداد کافي نمي باشد.");
inline const QString kMsgAwardZeroCost =
    QStringLiteral("بهاي تمام شده کالاي جايزه صفر مي باشد . امکان اضافه نمودن کالاي جايزه نمي باشد.");
inline const QString kAwardDesc = QStringLiteral("کالاي جايزه");
