#ifndef COMENCODER_H
#define COMENCODER_H

#include "model/ComJsonFile.h"

// How the printer learns the line speed ("Encoder"): internal fixed speed or
// shaft encoder, the resolutions along and across the line, the photo eye,
// the maximum print frequency, and the live speed and photo-eye level that
// the printer reports on request. Also the conversions between millimetres
// and print dots at the current horizontal resolution.
class ComEncoder : public ComJsonFile
{
    Q_OBJECT
public:
    explicit ComEncoder(QObject *parent = nullptr);

    QString name() const override;
    bool fromJson(const QJsonObject &obj) override;
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    int source() const { return m_source.value; }
    double insideSpeed() const { return m_insideSpeed.value; }
    int resolution() const { return m_resolution.value; }
    int pulse() const { return m_pulse.value; }
    double diameter() const { return m_diameter.value; }
    int yDpi() const { return m_yDpi.value; }
    int maxSpeed() const { return m_maxSpeed.value; }
    int divSrc() const { return m_divSrc.value; }
    int fdr() const { return m_fdr.value; }
    int encoderAB() const { return m_encoderAB.value; }
    int encoderDire() const { return m_encoderDire.value; }
    int reverPrint() const { return m_reverPrint.value; }
    int fre() const { return m_fre.value; }
    int lenLevel() const { return m_lenLevel.value; }
    int lenWidth() const { return m_lenWidth.value; }
    double curSpeed() const { return m_curSpeed.value; }
    int curLenLevel() const { return m_curLenLevel.value; }
    int requestCur() const { return m_requestCur.value; }

    // Conversions at the current horizontal resolution, 25.4 mm per inch,
    // rounded to the nearest with halves upwards.
    int umToDots(int um) const;
    int mmToDots(float mm) const;    // negative results give 0
    int dotsToUm(int dots) const;    // 0 while the stored resolution is not positive
    float dotsToMm(int dots) const;  // to 0.01 mm; 0 while the resolution is not positive

    // Maximum print frequency of a level, Hz: 18000 - 1000 x level.
    static int maxFrequency(int level);
    // Upper limit of the head pulse width (us) at a maximum-frequency level.
    static double maxPw(int level);
    // Highest line speed in m/min, to 0.01, for a frequency level, a
    // horizontal resolution (dpi), a vertical resolution code and the
    // largest grey level of the heads in use; 0 for a resolution below 1.
    static double maxLineSpeed(int maxSpeed, int resolution, int yDpi, int pixelDepth);
    // Horizontal resolution (dpi) that an encoder gives in division mode:
    // pulses per revolution over the wheel's circumference, divided by the
    // division ratio; 0 for a diameter or ratio that is not positive.
    static int calcResolution(int fdr, int pulse, float diameter);

protected:
    IntField m_source {0};            // "source": 0 internal fixed speed, 1 external encoder
    DoubleField m_insideSpeed {60.96}; // "insideSpeed": internal fixed line speed, m/min
    IntField m_resolution {300};      // "resolution": horizontal resolution, dpi (always > 0)
    IntField m_pulse {2500};          // "pulse": encoder pulses per revolution
    DoubleField m_diameter {67.3};    // "diameter": encoder wheel, mm (always > 0)
    IntField m_yDpi {3};              // "yDpi": vertical resolution code 0..9
    IntField m_maxSpeed {6};          // "maxSpeed": frequency level, 18000 - 1000 x level Hz
    IntField m_divSrc {0};            // "divSrc": 0 stepless, 1 division mode
    IntField m_fdr {1};               // "fdr": encoder division ratio (always > 0)
    IntField m_encoderAB {0};         // "encoderAB": 0 A phase, 1 AB phase
    IntField m_encoderDire {0};       // "encoderDire": 0 clockwise, 1 anticlockwise
    IntField m_reverPrint {0};        // "reverPrint": line backwards: 0 allow, 1 forbid, 2 compensate
    IntField m_fre {1};               // "fre": encoder multiplier 1, 2 or 4
    IntField m_lenLevel {0};          // "lenLevel": photo-eye active level, 0 low, 1 high
    IntField m_lenWidth {100};        // "lenWidth": photo-eye valid pulse width, us
    DoubleField m_curSpeed {0.0};     // "curSpeed": line speed measured by the printer, m/min
    IntField m_curLenLevel {0};       // "curLenLevel": current photo-eye level
    IntField m_requestCur {-1};       // "requestCur": marking it asks for the two live values

private:
    auto fields();

    Q_DISABLE_COPY(ComEncoder)
};

#endif // COMENCODER_H
