/*  The AAX side of the ZP44 library, as a host sees it.

    The library that carries VSTPluginMain also exports the seven ACF entry points of an AAX
    module, with C linkage. Avid's AAX SDK is not part of this build, so ACFRegisterPlugin hands
    back the plug-in's description as the plain structure below instead of the SDK's definition
    objects: everything an AAX host learns from the module's description, in the order in which
    the SDK would be told it.

    Lifetime: a description stays valid until the host passes it to its own `release` function.
    The module reports that it may be unloaded (ACFCanUnloadNow gives ZP44_ACF_OK) only while no
    description is held and no host interface is stored (between ACFShutdown and the next
    ACFStartup, or before the first).

    Four-character codes are 32-bit integers with the first character in the most significant
    byte. Text is UTF-8 and zero-terminated. This header is plain C so that any host can use it.
*/
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

/* The AAX SDK version this layer implements: 2.2, reported in the high 32 bits by ACFGetSDKVersion. */
#define ZP44_AAX_SDK_VERSION 0x0202u
/* The revision of this layer, reported in the low 32 bits by ACFGetSDKVersion. */
#define ZP44_AAX_LAYER_REVISION 1u

/* Results of the entry points, with the AAX SDK's values. */
#define ZP44_ACF_OK 0
#define ZP44_ACF_FALSE 1
#define ZP44_AAX_ERROR_NULL_OBJECT (-20004)
#define ZP44_AAX_ERROR_UNIMPLEMENTED (-20009)
#define ZP44_AAX_ERROR_UNKNOWN_EXCEPTION (-20042)

/* Stem formats as AAX encodes them: the format's index in the high 16 bits, its channel count in the low 16. */
#define ZP44_AAX_STEM_FORMAT(index, channels) ((uint32_t) (((uint32_t) (index) << 16) | (uint32_t) (channels)))

    typedef enum Zp44AaxStemFormat
    {
        zp44AaxStemMono = ZP44_AAX_STEM_FORMAT (0, 1),
        zp44AaxStemStereo = ZP44_AAX_STEM_FORMAT (1, 2),
        zp44AaxStemLCR = ZP44_AAX_STEM_FORMAT (2, 3),
        zp44AaxStemLCRS = ZP44_AAX_STEM_FORMAT (3, 4),
        zp44AaxStemQuad = ZP44_AAX_STEM_FORMAT (4, 4),
        zp44AaxStem5_0 = ZP44_AAX_STEM_FORMAT (5, 5),
        zp44AaxStem5_1 = ZP44_AAX_STEM_FORMAT (6, 6),
        zp44AaxStem6_0 = ZP44_AAX_STEM_FORMAT (7, 6),
        zp44AaxStem6_1 = ZP44_AAX_STEM_FORMAT (8, 7),
        zp44AaxStem7_0_SDDS = ZP44_AAX_STEM_FORMAT (9, 7),
        zp44AaxStem7_1_SDDS = ZP44_AAX_STEM_FORMAT (10, 8),
        zp44AaxStem7_0_DTS = ZP44_AAX_STEM_FORMAT (11, 7),
        zp44AaxStem7_1_DTS = ZP44_AAX_STEM_FORMAT (12, 8),
        zp44AaxStem7_0_2 = ZP44_AAX_STEM_FORMAT (13, 9),
        zp44AaxStem7_1_2 = ZP44_AAX_STEM_FORMAT (14, 10),
        zp44AaxStemAmbi1ACN = ZP44_AAX_STEM_FORMAT (15, 4),
        zp44AaxStemAmbi2ACN = ZP44_AAX_STEM_FORMAT (16, 9),
        zp44AaxStemAmbi3ACN = ZP44_AAX_STEM_FORMAT (17, 16)
    } Zp44AaxStemFormat;

    /* A text for hosts that allow at least minimumLength characters. Lists of them run from the
   longest allowance down to one with minimumLength 0, so the first entry whose minimumLength is
   not above the host's maximum is the one to show. */
    typedef struct Zp44AaxLengthText
    {
        int32_t minimumLength;
        const char* text;
    } Zp44AaxLengthText;

    typedef enum Zp44AaxValueType
    {
        zp44AaxValueFloat = 0, /* AAX_CParameter<float> */
        zp44AaxValueBool = 1 /* AAX_CParameter<bool> */
    } Zp44AaxValueType;

    typedef enum Zp44AaxTaper
    {
        zp44AaxTaperLinear = 0, /* AAX_CLinearTaperDelegate<float, 0> over taperMinimum .. taperMaximum */
        zp44AaxTaperBinary = 1 /* AAX_CBinaryTaperDelegate<bool> */
    } Zp44AaxTaper;

    typedef enum Zp44AaxDisplay
    {
        zp44AaxDisplayNumber = 0, /* AAX_CNumberDisplayDelegate<float, displayPrecision, displaySpaceAfter> */
        zp44AaxDisplayBinary = 1 /* AAX_CBinaryDisplayDelegate<bool>: offText, onTexts, onTextPrefix */
    } Zp44AaxDisplay;

    typedef enum Zp44AaxParameterType
    {
        zp44AaxParameterContinuous = 0, /* more than 1000 steps */
        zp44AaxParameterDiscrete = 1
    } Zp44AaxParameterType;

    typedef struct Zp44AaxParameter
    {
        const char* identifier;
        Zp44AaxValueType valueType;
        const char* name; /* the name for 31 characters */
        const char* shortName; /* the name for 4 characters */
        const Zp44AaxLengthText* names;
        int32_t numNames;
        double defaultValue; /* normalised, 0 to 1 (0 or 1 for a bool) */
        Zp44AaxTaper taper;
        double taperMinimum;
        double taperMaximum;
        Zp44AaxDisplay display;
        int32_t displayPrecision;
        int32_t displaySpaceAfter;
        uint32_t numSteps;
        Zp44AaxParameterType type;
        int32_t automatable;
        int32_t orientationInverted;
        /* Binary display only, otherwise null and 0. A value of 0 shows offText, any other the
       onTexts entry for the host's length; a text that begins with onTextPrefix reads as on,
       any other text as off. */
        const char* offText;
        const Zp44AaxLengthText* onTexts;
        int32_t numOnTexts;
        const char* onTextPrefix;
    } Zp44AaxParameter;

    /* One accepted channel configuration. */
    typedef struct Zp44AaxComponent
    {
        uint32_t inputStemFormat;
        uint32_t outputStemFormat;
        uint32_t manufacturerId;
        uint32_t productId;
        uint32_t nativePlugInId; /* jcaa + the component's index */
        uint32_t audioSuitePlugInId; /* jyaa + the component's index */
        int32_t canBypass;
        int32_t multiMonoSupport;
    } Zp44AaxComponent;

    typedef struct Zp44AaxDescription
    {
        const char* effectIdentifier; /* reverse-domain identifier of the one effect */
        const char* manufacturerName;
        const char* const* packageNames; /* description, then name */
        int32_t numPackageNames;
        uint32_t packageVersion; /* major in bits 16 to 23, minor 8 to 15, patch 0 to 7 */
        const char* const* effectNames; /* description, then name */
        int32_t numEffectNames;
        uint32_t category; /* AAX category bits; 0 is none */
        const Zp44AaxComponent* components;
        int32_t numComponents;
        const Zp44AaxParameter* parameters; /* the host's master bypass first, then the plug-in's */
        int32_t numParameters;
        void (*release) (const struct Zp44AaxDescription* self);
    } Zp44AaxDescription;

    /* The entry points. `host` is the host's interface (IACFUnknown in the SDK), opaque here. */
    typedef int32_t (*Zp44AcfRegisterPlugin) (void* host, const Zp44AaxDescription** description);
    typedef int32_t (*Zp44AcfRegisterComponent) (void* host, uint32_t index, void** component);
    typedef int32_t (*Zp44AcfGetClassFactory) (void* host, const void* classId, const void* interfaceId, void** factory);
    typedef int32_t (*Zp44AcfCanUnloadNow) (void* host);
    typedef int32_t (*Zp44AcfStartup) (void* host);
    typedef int32_t (*Zp44AcfShutdown) (void* host);
    typedef int32_t (*Zp44AcfGetSDKVersion) (uint64_t* version);

#ifdef __cplusplus
}
#endif
