#include "message/ComParentModule.h"

#include <QTransform>

ComParentModule::ComParentModule(QObject *parent)
    : ComParentJson(parent)
{
}

bool ComParentModule::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    bool r = false;
    r = assignInt(obj.value(QLatin1String("x")), m_x) || r;
    r = assignInt(obj.value(QLatin1String("y")), m_y) || r;
    r = assignInt(obj.value(QLatin1String("width")), m_width) || r;
    r = assignInt(obj.value(QLatin1String("height")), m_height) || r;
    r = assignInt(obj.value(QLatin1String("direc")), m_direc) || r;
    return r;
}

bool ComParentModule::assignIntIn(const QJsonValue &v, int &target, int min, int max)
{
    int value = target;
    if (!readInt(v, value) || value < min || value > max)
        return false;
    return storeIfDifferent(target, value);
}

QJsonObject ComParentModule::toJson(bool all)
{
    Q_UNUSED(all)
    QJsonObject o;
    o.insert(QLatin1String("mtype"), static_cast<int>(mtype()));
    o.insert(QLatin1String("x"), m_x);
    o.insert(QLatin1String("y"), m_y);
    o.insert(QLatin1String("width"), m_width);
    o.insert(QLatin1String("height"), m_height);
    o.insert(QLatin1String("direc"), m_direc);
    return o;
}

int ComParentModule::width() const
{
    return m_width;
}

int ComParentModule::height() const
{
    return m_height;
}

void ComParentModule::clearChanged()
{
    m_changed = false;
}

bool ComParentModule::isChanged() const
{
    return m_changed;
}

void ComParentModule::setX(int x)
{
    setField(m_x, x);
}

void ComParentModule::setY(int y)
{
    setField(m_y, y);
}

void ComParentModule::setDirec(int direc)
{
    if (setField(m_direc, direc))
        updateSize();
}

QImage ComParentModule::rotated(const QImage &img, int degrees)
{
    if (degrees == 0)
        return img;
    return img.transformed(QTransform().rotate(degrees), Qt::FastTransformation);
}
