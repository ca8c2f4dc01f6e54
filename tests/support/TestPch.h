#ifndef TESTPCH_H
#define TESTPCH_H

// What nearly every test program includes, parsed once per build instead of
// once per test program: the standard library and the Qt headers the tests
// and their fixtures use most. Parsing these is most of a test's compile
// time. Only stable outside headers belong here: a project header in it would
// rebuild every test at each change of that header.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QVector>
#include <QWidget>

#endif // TESTPCH_H
