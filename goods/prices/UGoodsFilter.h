#pragma once
// The group, section and producer boxes the price screens filter their goods lists by:
// the groups (GI_Kala of level 1), the sections of the chosen group (level 2, the box
// disabled until a group is chosen) and the producers (Sazandeh). Choosing a group enables
// the section box and gives it the focus; emptying the group empties and disables the
// section box and gives the producer box the focus. Enter in a box moves on: group →
// section (when enabled) → producer → the screen's next control (`AfterProducer`).
//
// The screens' statements take the choice as three parameters, empty for none:
//   (:GCode = '' OR left(K.K_GI, 2) = :GCode) AND (:SCode = '' OR K.K_GI = :SCode)
//   AND (:MCode = '' OR K.M_Code = :MCode)                         (kGoodsFilterCondition)

#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QObject>
#include <QString>

class QWidget;

inline const QString kGoodsFilterCondition =
    QStringLiteral("(:GCode = '' OR left(K.K_GI, 2) = :GCode) AND (:SCode = '' OR K.K_GI = :SCode) "
                   "AND (:MCode = '' OR K.M_Code = :MCode)");

class TGoodsFilter : public QObject {
    Q_OBJECT
public:
    // The three boxes with their captions, in a column of the grid from `row` down.
    TGoodsFilter(QWidget* owner, QGridLayout& grid, int row, int column, const QString& groupCaption,
                 const QString& sectionCaption, const QString& producerCaption);

    db::Query MsGroup, MsSection, MsSazandeh;
    ui::LookupBox* CxGroup;
    ui::LookupBox* CxItem;
    ui::LookupBox* CxSazande;
    QWidget* AfterProducer = nullptr;

    // Opens the lists (a database error is logged and shown).
    void Open(const QString& who);
    QString Group() const;
    QString Section() const;
    QString Producer() const;
    // Puts the choice into the dataset's GCode, SCode and MCode parameters.
    void Bind(db::ParamList& params) const;
    void Clear();
    // The chosen names, or the report texts for none.
    QString GroupName() const;
    QString SectionName() const;
    QString ProducerName() const;

    void GroupChosen();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString who_;
};
