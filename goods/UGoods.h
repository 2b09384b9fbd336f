#pragma once
// The goods record as every goods screen writes it: the goods code of a section, the
// barcode made from the producer's code, the technical-code suggestion, the check of the
// four codes against other goods and secondary codes, the units' ratio, creation and change
// (New_Kala;1, Edit_Kala;1) with their messages, the visibility grant of a new goods item,
// and the refresh of the shared goods lists after a change. Pictures of goods, groups,
// sections and producers are kept with their kind (TPicture).
//
//   TRecord r{{"K_Code", code}, {"K_Name1", name}, {"U_Code1", 1}, {"K_GI", "12004"}, ...};
//   if (CreateGoods(r, objectName()).Ok()) ...   // grants, refreshes, records the activity
//
// The server checks again what the screens check (db/company/layer/054_goods_procs.sql).

#include "core/UOperation.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

// Messages of the goods record.
inline const QString kMsgKalaCreated = QStringLiteral("کالاي جديد به درستي ايجاد شد.");
inline const QString kMsgKalaCreateFailed = QStringLiteral("خطا در ساخت کالاي جديد");
inline const QString kMsgKalaSectionFull =
    QStringLiteral("کد کالاي مورد نظر از حد مجاز بيشتر شده است. ديگر نميتوانيد در اين بخش کالايي ايجاد کنيد");
inline const QString kMsgKalaCodeLength = QStringLiteral("براي صحت عملکرد برنامه بايد طول کد کالا 15 کاراکتر در نظر گرفته شود");
inline const QString kMsgKalaChooseProducer = QStringLiteral("لطفا ابتدا سازنده کالا را انتخاب نماييد.");
inline const QString kMsgKalaHasMovements = QStringLiteral(
    "کالاي شما داراي کارکرد است ،\rپس از ثبت عمليات ورود و خروج کالا ديگر نمي توان مشخصات آن را تغيير داد");
inline const QString kMsgKalaVisibilityAsk =
    QStringLiteral("آیا می خواهید به غیر از شما، دسترسی یه این کالا برای سایر کاربران نیز ایجاد شود؟");
inline const QString kMsgPictureTooLarge = QStringLiteral("حجم فایل انتخابی باید کمتر از 50 K باشد");
inline const QString kMsgPictureSaveKind = QStringLiteral("Cannot save unsupported image type to DB");
inline const QString kMsgPictureLoadKind = QStringLiteral("Cannot load unsupported image type from DB");
// The picture file dialog's filter, and the largest picture file a group, a section or a
// producer keeps.
inline const QString kPictureFileFilter = QStringLiteral("All (*.gif *.png *.jpg *.jpeg)");
constexpr qint64 kPictureFileLimit = 51200;

// The declared calls. kNewKala takes every parameter of New_Kala;1 that the record has (a
// field the record lacks keeps the procedure's default); kEditKala the parameters of
// Edit_Kala;1.
extern const TOperation kNewKala, kEditKala;

// An operation with only the arguments the record holds (the others keep the
// procedure's defaults), for callers that add texts of their own.
TOperation GoodsCall(const TOperation& op, const TRecord& r);

// Last_Kala_Code;1 for a section: the goods code "GG-SSS-NNNNNNNN" of the section's next
// serial; empty when the section is full (the message was shown) or after a database
// error (shown).
QString NextGoodsCode(const QString& sectionCode, const QString& who = QStringLiteral("FKala"));

// The EAN-13 barcode for the next goods item of a producer (the eight-digit producer code):
// after the producer's largest barcode, item 0001 for a producer without one; the check
// digit last. Empty after a database error (shown) or when the producer code is not eight
// digits.
QString MakeProducerBarcode(const QString& producerCode, const QString& who = QStringLiteral("FKala"));
// The EAN-13 rule: the barcode for the producer after its largest barcode (empty: none).
QString NextProducerBarcode(const QString& producerCode, const QString& largestBarcode);

// The technical code proposed for a new goods item: the largest technical code (in the
// server's text order) plus one when it is a number, else "10001". Empty after a database
// error (shown).
QString SuggestTechnicalCode(const QString& who = QStringLiteral("FKala"));
// The rule behind it: the suggestion after the given largest code (null: no goods).
QString TechnicalCodeAfter(const QString& largest);

// dbo.FnFindKala: the goods item that uses the text as one of its codes or as a secondary
// code; empty when none.
QString FindGoodsByCode(const QString& text);
// The editor's check before saving: the barcode, then the user code, then the technical
// code (each when not empty) may not be a code of a goods item other than `self`. A hit
// shows its message and names the box at fault (0 barcode, 1 user code, 2 technical code);
// -1 when all are free.
int CheckGoodsCodes(const QString& barcode, const QString& userCode, const QString& technicalCode, const QString& self);

// R_Unit1_2 of a box count: 1 / count with three decimals ("0.333"); "0" without a count.
QString UnitRatio(double boxCount);

// New_Kala;1 with the record, then, after a success, the visibility grant (VKalaDef), the
// caller's steps (afterGrant), the activity entry and the refresh of the shared goods lists
// (a single-user installation).
TOpResult CreateGoods(const TRecord& r, const QString& who, const std::function<void()>& afterGrant = {});
// Edit_Kala;1 with the record (UserCode is the session's), then the refresh of the shared
// goods lists, the caller's steps (afterChange) and the activity entry with the new prices.
TOpResult ChangeGoods(TRecord r, const QString& who, const std::function<void()>& afterChange = {});
// The goods editor's picture after a change (dbo.Set_Kala_Pic): bytes and kind, none when
// empty.
bool StoreGoodsPicture(const QString& code, const QByteArray& picture, const QString& who);
// While per-user visibility lists are in force, gives a new goods item to the users by
// VKalaDef ("A", "N", "Q" with its question).
bool GrantGoodsVisibility(const QString& code);
// After a goods change on a single-user installation: TFDM1.RefreshMsKalaInFDM1.
void RefreshGoodsLists();

// A picture kept in the database: its bytes and its kind ("jpg", "png", "gif", "bmp").
struct TPicture {
    QByteArray bytes;
    QString kind;
    bool IsEmpty() const { return bytes.isEmpty(); }
};
// The kind of picture bytes (by their content), empty for any other.
QString PictureKind(const QByteArray& bytes);
// A picture file chosen for a group, a section or a producer: refused above `limit` bytes
// (kMsgPictureTooLarge; 0: no limit, the web pictures') and when it is no picture of the
// four kinds (kMsgPictureSaveKind); the message is shown and false returned then. The
// file's bytes are kept as they are (a GIF stays a GIF).
bool ReadPictureFile(const QString& fileName, TPicture& out, qint64 limit = kPictureFileLimit);
