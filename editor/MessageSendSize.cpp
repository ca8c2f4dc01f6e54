/*
 * Measures the open message as the send request carries it and words the refusal. bytes()
 * serialises the whole message and entryBytes() one element. refusal() compares the total against
 * MaxBytes; when the message is over, it ranks the elements by entryBytes() and names the largest
 * through describe() and kindName().
 */
#include "editor/MessageSendSize.h"

#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "message/ComMesg.h"
#include "message/ComPictureModule.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <utility>

namespace {

// The largest elements the refusal names.
const int kElementsNamed = 3;

// The word the editor's toolbar gives each kind ("插入\n图案").
QString kindName(int mtype)
{
    // Any kind not listed, plain text among them, takes the default word.
    switch (mtype) {
    case ComParentModule::NumType:
        return MessageSendSize::tr("序号");
    case ComParentModule::TimeType:
        return MessageSendSize::tr("时钟");
    case ComParentModule::PictureType:
        return MessageSendSize::tr("图案");
    case ComParentModule::RandomType:
        return MessageSendSize::tr("随机数");
    case ComParentModule::BarCodeType:
        return MessageSendSize::tr("条码");
    case ComParentModule::FieldType:
        return MessageSendSize::tr("字段");
    case ComParentModule::DatabaseType:
        return MessageSendSize::tr("数据库");
    case ComParentModule::BarcodeTextType:
        return MessageSendSize::tr("条码文本");
    default:
        return MessageSendSize::tr("文本");
    }
}

} // namespace

// The models are taken in the message's element order and wrapped in an object keyed by the
// message name; the size is that of the compact UTF-8 text in bytes, not characters.
qint64 MessageSendSize::bytes(const EditMesg &mesg)
{
    QList<ComParentModule *> models;
    for (const ParentEditModule *element : mesg.modules())
        models.append(element->module());
    const QJsonObject request {{mesg.name(), ComMesg::documentJson(mesg.fileName(), models)}};
    return QJsonDocument(request).toJson(QJsonDocument::Compact).size();
}

qint64 MessageSendSize::entryBytes(ComParentModule &element)
{
    // The size serves only to rank elements in refusal(), and the same one byte on every entry
    // leaves the order unchanged.
    return QJsonDocument(element.toJson(true)).toJson(QJsonDocument::Compact).size() + 1;
}

QString MessageSendSize::refusal(const EditMesg &mesg)
{
    const qint64 size = bytes(mesg);
    // Here the message alone fits and only the pending settings took the request over, so no
    // element is listed.
    if (size <= MaxBytes) {
        return tr("信息连同待发送的设置超过一次发送最多的 %1 字节 (信息 %2 字节)，无法发送，请稍后再试")
            .arg(MaxBytes)
            .arg(size);
    }
    // Each element is measured once here, not inside the sort's comparison.
    QList<std::pair<qint64, ComParentModule *>> sized;
    for (const ParentEditModule *element : mesg.modules())
        sized.append({entryBytes(*element->module()), element->module()});
    // The largest first; of two as large, the earlier in the message.
    std::stable_sort(sized.begin(), sized.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QString text = tr("信息 %1 字节，一次发送最多 %2 字节，无法发送。").arg(size).arg(MaxBytes);
    text += QLatin1Char('\n') + tr("最大的元素:");
    // With fewer than three elements all of them are listed; an empty message lists none under the
    // heading.
    for (int i = 0; i < std::min(int(sized.size()), kElementsNamed); ++i)
        text += QLatin1Char('\n') + tr("%1: %2 字节").arg(describe(*sized.at(i).second)).arg(sized.at(i).first);
    text += QLatin1Char('\n') + tr("信息仍可保存。");
    return text;
}

QString MessageSendSize::passedNotice()
{
    return tr("信息超过一次发送的上限") + QLatin1Char('\n') + tr("可以保存，不能发送打印");
}

QString MessageSendSize::describe(const ComParentModule &element)
{
    QString text =
        tr("X轴位置 %1、Y轴位置 %2 的%3").arg(element.x()).arg(element.y()).arg(kindName(element.mtype()));
    // Only a picture adds its source size, since its whole source picture travels in the request;
    // other kinds stop at position and kind.
    if (const auto *picture = qobject_cast<const ComPictureModule *>(&element)) {
        const QSize source = picture->sourceImage().size();
        text += tr(" (原图 %1 x %2 像素)").arg(source.width()).arg(source.height());
    }
    return text;
}
