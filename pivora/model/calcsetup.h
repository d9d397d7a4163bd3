// The five calculation-mode switches under which the bender data is entered.
#pragma once

#include <cstdint>

namespace pivora {

// Each switch is one byte with two values. The first enumerator of each type is the default that
// the fields below start with.
enum class TCalcType1 : std::uint8_t { ctIncremental, ctAbsolute };
enum class TCalcType2 : std::uint8_t { ctFront, ctRear };
enum class TCalcType3 : std::uint8_t { ctDrawBend, ctCompressionBend };
enum class TCalcType4 : std::uint8_t { ctIncrementalRotation, ctAbsoluteRotation };
enum class TCalcType5 : std::uint8_t { ctRotationCCW, ctRotationCW };

// Holds one value per switch behind getter and setter pairs. The settings state keeps one as its
// CalcSetup member, so a first start gets these defaults.
class TCalcSetupData {
public:
    TCalcType1 CalcSetup1() const { return F_CalcSetup1; }
    void SetCalcSetup1(TCalcType1 v) { F_CalcSetup1 = v; }
    TCalcType2 CalcSetup2() const { return F_CalcSetup2; }
    void SetCalcSetup2(TCalcType2 v) { F_CalcSetup2 = v; }
    TCalcType3 CalcSetup3() const { return F_CalcSetup3; }
    void SetCalcSetup3(TCalcType3 v) { F_CalcSetup3 = v; }
    TCalcType4 CalcSetup4() const { return F_CalcSetup4; }
    void SetCalcSetup4(TCalcType4 v) { F_CalcSetup4 = v; }
    TCalcType5 CalcSetup5() const { return F_CalcSetup5; }
    void SetCalcSetup5(TCalcType5 v) { F_CalcSetup5 = v; }

    // Resets all five switches by assigning a newly built object, so the defaults are stated only
    // in the member initialisers.
    void Clear() { *this = TCalcSetupData(); }
    // Copies all five switches at once through the default copy assignment.
    void AssignFrom(const TCalcSetupData &outside) { *this = outside; }

private:
    TCalcType1 F_CalcSetup1 = TCalcType1::ctIncremental;
    TCalcType2 F_CalcSetup2 = TCalcType2::ctFront;
    TCalcType3 F_CalcSetup3 = TCalcType3::ctDrawBend;
    TCalcType4 F_CalcSetup4 = TCalcType4::ctIncrementalRotation;
    TCalcType5 F_CalcSetup5 = TCalcType5::ctRotationCCW;
};

} // namespace pivora
