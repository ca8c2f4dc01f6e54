#ifndef COMNUMVALUE_H
#define COMNUMVALUE_H

#include "model/ComParentJson.h"

// The live state of one serial-number counter. It carries no flags of its
// own: the counter that holds it keeps one changed/updated pair for it.
class ComNumValue : public ComParentJson
{
    Q_OBJECT
public:
    explicit ComNumValue(QObject *parent = nullptr);

    QString name() const override; // "NumValue"
    // Reads "curNum" and "reCount" without flags; true when either changed.
    bool fromJson(const QJsonObject &obj) override;
    // Always both members, whatever all says.
    QJsonObject toJson(bool all) override;

    int curNum() const { return m_curNum; }   // "curNum": current value
    int reCount() const { return m_reCount; } // "reCount": prints of the current value so far
    // Stores both; true when either differed.
    bool setValues(int curNum, int reCount);

private:
    int m_curNum = 0;
    int m_reCount = 0;

    Q_DISABLE_COPY(ComNumValue)
};

#endif // COMNUMVALUE_H
