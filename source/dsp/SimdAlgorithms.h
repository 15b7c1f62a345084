#pragma once

// The loops behind simdkernels::KernelSet, written once over a vector-traits type and instantiated by each
// instruction-set source file. Everything here has internal linkage on purpose: a source compiled for AVX2
// must own its instantiations, or the linker could hand an AVX2 copy of some function to baseline code.
// For the same reason nothing here instantiates a standard library template.

#include "SimdKernels.h"

namespace simdkernels
{
namespace
{
    // The element-wise operations of the vector traits, one element at a time: the variants' remainders,
    // and the narrowest step of every fallback. Besides these, withFirstLane (v, first) is v with lane 0
    // taken from first.
    template <typename T>
    struct Scalar
    {
        using Value = T;
        using Reg = T;
        using Narrower = Scalar;
        static constexpr size_t width = 1;
        static constexpr size_t tile = 1;
        static Reg load (const T* p) { return *p; }
        static void store (T* p, Reg v) { *p = v; }
        static Reg broadcast (T v) { return v; }
        static Reg add (Reg a, Reg b) { return a + b; }
        static Reg sub (Reg a, Reg b) { return a - b; }
        static Reg mul (Reg a, Reg b) { return a * b; }
        static Reg reverse (Reg v) { return v; }
        static Reg withFirstLane (Reg, Reg first) { return first; }
        static Reg loadFloats (const float* p) { return static_cast<T> (*p); }
        static void storeFloats (float* p, Reg v) { *p = static_cast<float> (v); }
        static void loadFloatPairs (const float* p, Reg& even, Reg& odd)
        {
            even = static_cast<T> (p[0]);
            odd = static_cast<T> (p[1]);
        }
        static void storeFloatPairs (float* p, Reg even, Reg odd)
        {
            p[0] = static_cast<float> (even);
            p[1] = static_cast<float> (odd);
        }
        static void storeTransposed4 (T* p, Reg a0, Reg a1, Reg a2, Reg a3)
        {
            p[0] = a0;
            p[1] = a1;
            p[2] = a2;
            p[3] = a3;
        }
    };

    using ScalarFloat = Scalar<float>;
    using ScalarDouble = Scalar<double>;

    //==============================================================================
    // Spectrum products

    // An operand that feeds two operations would otherwise be loaded twice: the compiler folds the load
    // into both instructions, doubling the loads of loops that are bound by them. The empty asm makes the
    // value a register, of the kind that holds floating-point vectors on the architecture; elsewhere, and
    // for the portable form's arrays, the compiler is left to choose.
    template <typename V, typename T>
    typename V::Reg loadOnce (const T* p)
    {
        auto v = V::load (p);
        if constexpr (! __is_class(typename V::Reg))
        {
#if defined(__x86_64__) || defined(__i386__)
            asm(""
                : "+v"(v));
#elif defined(__aarch64__)
            asm(""
                : "+w"(v));
#endif
        }
        return v;
    }

    // One group of Tile vectors from bin i on. The accumulators stay in registers across all segments, each
    // one still receiving the products in segment order. With RealLaneZero, bin 0 holds the two purely real
    // bins of a packed spectrum, DC in re and Nyquist in im, each multiplied as a real number: lane 0 takes
    // reA * reB and imA * imB, products the other lanes form anyway.
    template <typename F, size_t Tile, bool RealLaneZero>
    void accumulateTile (const ProductRun& run, size_t i)
    {
        constexpr size_t w = F::width;
        typename F::Reg accRe[Tile], accIm[Tile];
#pragma GCC unroll 8
        for (size_t t = 0; t < Tile; ++t)
        {
            accRe[t] = F::load (run.re + i + t * w);
            accIm[t] = F::load (run.im + i + t * w);
        }

        const float* reA = run.reA + i;
        const float* imA = run.imA + i;
        const float* reB = run.reB + i;
        const float* imB = run.imB + i;
        for (size_t s = 0; s < run.count; ++s)
        {
#pragma GCC unroll 8
            for (size_t t = 0; t < Tile; ++t)
            {
                const auto ar = loadOnce<F> (reA + t * w), ai = loadOnce<F> (imA + t * w);
                const auto br = loadOnce<F> (reB + t * w), bi = loadOnce<F> (imB + t * w);
                const auto realParts = F::mul (ar, br), imaginaryParts = F::mul (ai, bi);
                auto re = F::sub (realParts, imaginaryParts);
                auto im = F::add (F::mul (ar, bi), F::mul (ai, br));
                if (RealLaneZero && t == 0)
                {
                    re = F::withFirstLane (re, realParts);
                    im = F::withFirstLane (im, imaginaryParts);
                }
                accRe[t] = F::add (re, accRe[t]);
                accIm[t] = F::add (im, accIm[t]);
            }
            reA += run.strideA;
            imA += run.strideA;
            reB += run.strideB;
            imB += run.strideB;
        }

#pragma GCC unroll 8
        for (size_t t = 0; t < Tile; ++t)
        {
            F::store (run.re + i + t * w, accRe[t]);
            F::store (run.im + i + t * w, accIm[t]);
        }
    }

    // Handles whole groups of Tile vectors from bin i on and returns the first bin it left.
    template <typename F, size_t Tile>
    size_t accumulateTiles (const ProductRun& run, size_t i)
    {
        for (; i + Tile * F::width <= run.len; i += Tile * F::width)
            accumulateTile<F, Tile, false> (run, i);
        return i;
    }

    template <typename F>
    void accumulateRest (const ProductRun& run, size_t i)
    {
        i = accumulateTiles<F, F::tile> (run, i);
        i = accumulateTiles<F, 1> (run, i);
        accumulateTiles<ScalarFloat, 1> (run, i);
    }

    template <typename F>
    void accumulateProducts (const ProductRun& run)
    {
        accumulateRest<F> (run, 0);
    }

    // For a real signal's spectrum the imaginary parts of DC and Nyquist are exactly zero, so
    // (a * b - 0 * 0) + acc equals a * b + acc bit for bit: the packed form loses nothing.
    template <typename F>
    void accumulatePackedProducts (const ProductRun& run)
    {
        if (run.len == 0)
            return;
        if (run.len >= F::tile * F::width)
        {
            accumulateTile<F, F::tile, true> (run, 0);
            accumulateRest<F> (run, F::tile * F::width);
        }
        else
        {
            accumulateTile<ScalarFloat, 1, true> (run, 0);
            accumulateRest<F> (run, 1);
        }
    }

    template <typename F>
    size_t addRange (float* out, const float* a, const float* b, size_t i, size_t len)
    {
        for (; i + F::width <= len; i += F::width)
            F::store (out + i, F::add (F::load (a + i), F::load (b + i)));
        return i;
    }

    template <typename F>
    void addBuffers (float* out, const float* a, const float* b, size_t len)
    {
        addRange<ScalarFloat> (out, a, b, addRange<F> (out, a, b, 0, len), len);
    }

    //==============================================================================
    // Complex transform: Stockham radix-4 stages (one radix-2 stage for odd powers of two), decimation in
    // frequency, so that input element q + s (p + k L/4) of a stage becomes output element q + s (4p + k)
    // and the last stage leaves natural order without a bit-reversal pass. Written once over traits D whose
    // Value, double or float, is the precision the transform computes in.

    // Parameterised by the traits rather than the register type, whose alignment attribute a template
    // argument would drop.
    template <typename D>
    struct Complex
    {
        typename D::Reg re, im;
    };

    template <typename D>
    Complex<D> cmul (Complex<D> a, typename D::Reg wr, typename D::Reg wi)
    {
        return { D::sub (D::mul (a.re, wr), D::mul (a.im, wi)), D::add (D::mul (a.re, wi), D::mul (a.im, wr)) };
    }

    template <typename D>
    struct Butterfly4
    {
        using C = Complex<D>;
        C y0, y1, y2, y3;

        Butterfly4 (C a, C b, C c, C d)
        {
            const C apc { D::add (a.re, c.re), D::add (a.im, c.im) };
            const C amc { D::sub (a.re, c.re), D::sub (a.im, c.im) };
            const C bpd { D::add (b.re, d.re), D::add (b.im, d.im) };
            const C bmd { D::sub (b.re, d.re), D::sub (b.im, d.im) };
            y0 = { D::add (apc.re, bpd.re), D::add (apc.im, bpd.im) };
            y1 = { D::add (amc.re, bmd.im), D::sub (amc.im, bmd.re) }; // (a - c) - i (b - d)
            y2 = { D::sub (apc.re, bpd.re), D::sub (apc.im, bpd.im) };
            y3 = { D::sub (amc.re, bmd.im), D::add (amc.im, bmd.re) }; // (a - c) + i (b - d)
        }

        // Fetch reads one twiddle component at a table address: broadcast when the whole vector shares
        // one butterfly index, a vector load when the lanes are consecutive butterflies.
        template <typename Fetch>
        void twiddle (const typename D::Value* table, size_t quarter, size_t p, Fetch fetch)
        {
            y1 = cmul<D> (y1, fetch (table + p), fetch (table + quarter + p));
            y2 = cmul<D> (y2, fetch (table + 2 * quarter + p), fetch (table + 3 * quarter + p));
            y3 = cmul<D> (y3, fetch (table + 4 * quarter + p), fetch (table + 5 * quarter + p));
        }
    };

    template <typename D>
    Complex<D> loadComplex (const typename D::Value* re, const typename D::Value* im, size_t i)
    {
        return { loadOnce<D> (re + i), loadOnce<D> (im + i) };
    }

    template <typename D>
    void storeComplex (typename D::Value* re, typename D::Value* im, size_t i, Complex<D> v)
    {
        D::store (re + i, v.re);
        D::store (im + i, v.im);
    }

    template <typename T>
    void swapPointers (T*& a, T*& b)
    {
        T* const t = a;
        a = b;
        b = t;
    }

    // Butterflies first up to last of a stage run; a stage has points / 4 of them (points / 2 at radix 2),
    // and a share of them starts and ends on a multiple of 16 or at an end, so that whole vectors fill it.
    template <typename T>
    struct Stage
    {
        size_t length, stride;
        const T* table;
        T* xr;
        T* xi;
        T* yr;
        T* yi;
        size_t first, last;
    };

    // Vectorised along q, for stages whose stride holds whole vectors.
    template <typename D>
    void radix4Columns (const Stage<typename D::Value>& st)
    {
        const size_t quarter = st.length / 4, s = st.stride, spacing = quarter * s;
        for (size_t p = st.first / s; p * s < st.last; ++p)
        {
            const size_t qEnd = st.last - p * s < s ? st.last - p * s : s;
            for (size_t q = p * s < st.first ? st.first - p * s : 0; q < qEnd; q += D::width)
            {
                const size_t in = s * p + q, out = 4 * s * p + q;
                Butterfly4<D> b (loadComplex<D> (st.xr, st.xi, in),
                                 loadComplex<D> (st.xr, st.xi, in + spacing),
                                 loadComplex<D> (st.xr, st.xi, in + 2 * spacing),
                                 loadComplex<D> (st.xr, st.xi, in + 3 * spacing));
                if (p > 0)
                    b.twiddle (st.table, quarter, p, [] (const typename D::Value* t)
                               { return D::broadcast (*t); });
                storeComplex<D> (st.yr, st.yi, out, b.y0);
                storeComplex<D> (st.yr, st.yi, out + s, b.y1);
                storeComplex<D> (st.yr, st.yi, out + 2 * s, b.y2);
                storeComplex<D> (st.yr, st.yi, out + 3 * s, b.y3);
            }
        }
    }

    // Vectorised along p, for the first stage (stride 1): the four outputs of neighbouring butterflies are
    // transposed so that they land next to each other.
    template <typename D>
    void radix4Rows (const Stage<typename D::Value>& st)
    {
        const size_t quarter = st.length / 4;
        for (size_t p = st.first; p < st.last; p += D::width)
        {
            Butterfly4<D> b (loadComplex<D> (st.xr, st.xi, p),
                             loadComplex<D> (st.xr, st.xi, p + quarter),
                             loadComplex<D> (st.xr, st.xi, p + 2 * quarter),
                             loadComplex<D> (st.xr, st.xi, p + 3 * quarter));
            b.twiddle (st.table, quarter, p, [] (const typename D::Value* t)
                       { return loadOnce<D> (t); });
            D::storeTransposed4 (st.yr + 4 * p, b.y0.re, b.y1.re, b.y2.re, b.y3.re);
            D::storeTransposed4 (st.yi + 4 * p, b.y0.im, b.y1.im, b.y2.im, b.y3.im);
        }
    }

    // Vectorised along both indices, for the stage of stride 4 in vectors wider than that: each group of
    // four lanes holds the four columns q of one butterfly, the groups neighbouring butterflies p. The
    // butterflies of p = 0 take no twiddle in radix4Columns, and their lanes keep the untwiddled values,
    // which a product by 1 + 0i would not give for signed zeros and infinities.
    template <typename D>
    void radix4Quads (const Stage<typename D::Value>& st)
    {
        const size_t quarter = st.length / 4, spacing = 4 * quarter;
        for (size_t p = st.first / 4; 4 * p < st.last; p += D::width / 4)
        {
            const size_t in = 4 * p;
            Butterfly4<D> b (loadComplex<D> (st.xr, st.xi, in),
                             loadComplex<D> (st.xr, st.xi, in + spacing),
                             loadComplex<D> (st.xr, st.xi, in + 2 * spacing),
                             loadComplex<D> (st.xr, st.xi, in + 3 * spacing));
            const auto untwiddled = b;
            b.twiddle (st.table, quarter, p, [] (const typename D::Value* t)
                       { return D::broadcastQuads (t); });
            if (p == 0)
            {
                b.y1 = { D::withFirstQuad (b.y1.re, untwiddled.y1.re), D::withFirstQuad (b.y1.im, untwiddled.y1.im) };
                b.y2 = { D::withFirstQuad (b.y2.re, untwiddled.y2.re), D::withFirstQuad (b.y2.im, untwiddled.y2.im) };
                b.y3 = { D::withFirstQuad (b.y3.re, untwiddled.y3.re), D::withFirstQuad (b.y3.im, untwiddled.y3.im) };
            }
            D::storeQuadsTransposed (st.yr + 16 * p, b.y0.re, b.y1.re, b.y2.re, b.y3.re);
            D::storeQuadsTransposed (st.yi + 16 * p, b.y0.im, b.y1.im, b.y2.im, b.y3.im);
        }
    }

    // A stage too narrow for D's vectors runs on the next narrower ones, down to single elements. The
    // stride-4 stage of vectors wider than 4 lanes needs as many butterflies as lanes, and slices of whole
    // vectors, which their starts and ends on multiples of 16 give up to 16 lanes.
    template <typename D>
    void radix4Stage (const Stage<typename D::Value>& st)
    {
        if (st.stride >= D::width)
            radix4Columns<D> (st);
        else if (st.stride == 1 && st.length / 4 >= D::width)
            radix4Rows<D> (st);
        else if constexpr (D::width > 4)
        {
            if (st.stride == 4 && st.length >= D::width)
                radix4Quads<D> (st);
            else
                radix4Stage<typename D::Narrower> (st);
        }
        else
            radix4Stage<typename D::Narrower> (st);
    }

    template <typename D>
    void radix2Stage (const Stage<typename D::Value>& st)
    {
        const size_t s = st.stride;
        if (s < D::width)
            return radix2Stage<typename D::Narrower> (st);

        for (size_t q = st.first; q < st.last; q += D::width)
        {
            const auto a = loadComplex<D> (st.xr, st.xi, q);
            const auto b = loadComplex<D> (st.xr, st.xi, q + s);
            storeComplex<D> (st.yr, st.yi, q, { D::add (a.re, b.re), D::add (a.im, b.im) });
            storeComplex<D> (st.yr, st.yi, q + s, { D::sub (a.re, b.re), D::sub (a.im, b.im) });
        }
    }

    template <typename T>
    void moveToNextStage (Stage<T>& st)
    {
        st.table += 6 * (st.length / 4);
        st.length /= 4;
        st.stride *= 4;
        swapPointers (st.xr, st.yr);
        swapPointers (st.xi, st.yi);
    }

    // The stage of that index in the complex transform of the signal in the first half of the work area.
    // Every stage moves the signal to the other half, so the index one past the last stage gives the half
    // holding the result, in xr and xi.
    template <typename T>
    Stage<T> stageAt (const FftPlanOf<T>& plan, size_t index)
    {
        const size_t n = plan.points;
        Stage<T> st { n, 1, plan.stageTables, plan.work, plan.work + n, plan.work + 2 * n, plan.work + 3 * n, 0, 0 };
        for (size_t i = 0; i < index; ++i)
            moveToNextStage (st);
        return st;
    }

    template <typename D>
    void runButterflies (const Stage<typename D::Value>& st)
    {
        if (st.length >= 4)
            radix4Stage<D> (st);
        else
            radix2Stage<D> (st);
    }

    template <typename D>
    void runStage (const FftPlanOf<typename D::Value>& plan, const TransformSlice& slice)
    {
        auto st = stageAt (plan, slice.pass - 1);
        st.first = slice.first;
        st.last = slice.last;
        runButterflies<D> (st);
    }

    // Every stage whole, in order; returns the stage one past the last, whose xr and xi hold the result.
    template <typename D>
    Stage<typename D::Value> runStages (const FftPlanOf<typename D::Value>& plan)
    {
        auto st = stageAt (plan, 0);
        for (size_t stage = 0; stage < transformStageCount (plan.points); ++stage, moveToNextStage (st))
        {
            st.last = st.length >= 4 ? plan.points / 4 : plan.points / 2;
            runButterflies<D> (st);
        }
        return st;
    }

    //==============================================================================
    // Real transform: the even samples travel as real parts, the odd ones as imaginary parts of a complex
    // signal of N/2 points; its spectrum Z splits into the even samples' spectrum E and the odd samples'
    // spectrum O, and X[k] = E[k] + exp(-2 pi i k / N) O[k]. Each loop runs from its slice's first element
    // to its last and leaves what its vectors do not fill to the next narrower ones, down to single elements;
    // the split and the merge end on one overlapping vector instead (coverOverlapping).

    // Runs vector (V {}, k) for the vectors of traits V from D down that cover elements first to last. The
    // split and the merge, whose slices start after the real bin 0, cover a rest with one more vector
    // ending at the slice's last element when the slice holds one: its elements before the rest come out
    // again from the same inputs, the same bits.
    template <typename D, typename Vector>
    void coverOverlapping (size_t first, size_t last, Vector vector)
    {
        size_t k = first;
        for (; k + D::width <= last; k += D::width)
            vector (D {}, k);
        if (k == last)
            return;
        if (last - first >= D::width)
            return vector (D {}, last - D::width);
        if constexpr (D::width > 1)
            coverOverlapping<typename D::Narrower> (k, last, vector);
    }

    template <typename D>
    void packPairs (const float* data, typename D::Value* xr, typename D::Value* xi, size_t j, size_t last)
    {
        for (; j + D::width <= last; j += D::width)
        {
            typename D::Reg even, odd;
            D::loadFloatPairs (data + 2 * j, even, odd);
            D::store (xr + j, even);
            D::store (xi + j, odd);
        }
        if constexpr (D::width > 1)
            packPairs<typename D::Narrower> (data, xr, xi, j, last);
    }

    template <typename D>
    void splitVector (const FftPlanOf<typename D::Value>& plan, const typename D::Value* zr, const typename D::Value* zi, const HalfSpectrum& out, size_t k)
    {
        const size_t n = plan.points, w = D::width;
        const auto half = D::broadcast (0.5);
        const auto ar = loadOnce<D> (zr + k), ai = loadOnce<D> (zi + k);
        const auto br = D::reverse (D::load (zr + n - k - (w - 1)));
        const auto bi = D::reverse (D::load (zi + n - k - (w - 1)));
        const auto er = D::mul (half, D::add (ar, br)), ei = D::mul (half, D::sub (ai, bi));
        const auto oddR = D::mul (half, D::add (ai, bi)), oddI = D::mul (half, D::sub (br, ar));
        const auto c = loadOnce<D> (plan.cosines + k), s = loadOnce<D> (plan.sines + k);
        D::storeFloats (out.re + k, D::add (er, D::add (D::mul (c, oddR), D::mul (s, oddI))));
        D::storeFloats (out.im + k, D::add (ei, D::sub (D::mul (c, oddI), D::mul (s, oddR))));
    }

    // DC and Nyquist, both real, come from bin 0 of Z.
    template <typename D>
    void splitSpectrum (const FftPlanOf<typename D::Value>& plan, const Stage<typename D::Value>& z, const HalfSpectrum& out, size_t first, size_t last)
    {
        using S = Scalar<typename D::Value>;
        if (first == 0)
        {
            S::storeFloats (out.re, z.xr[0] + z.xi[0]);
            S::storeFloats (out.nyquist, z.xr[0] - z.xi[0]);
            first = 1;
        }
        coverOverlapping<D> (first, last, [&] (auto traits, size_t at)
                             { splitVector<decltype (traits)> (plan, z.xr, z.xi, out, at); });
    }

    // Pass 0 pairs the samples, the stages follow, the last pass splits the spectrum.
    template <typename D>
    void realForwardSlice (const FftPlanOf<typename D::Value>& plan, const float* data, const HalfSpectrum& out, const TransformSlice& slice)
    {
        const size_t n = plan.points, stages = transformStageCount (n);
        if (slice.pass == 0)
            return packPairs<D> (data, plan.work, plan.work + n, slice.first, slice.last);
        if (slice.pass <= stages)
            return runStage<D> (plan, slice);
        splitSpectrum<D> (plan, stageAt (plan, stages), out, slice.first, slice.last);
    }

    // Rebuilds 2 conj (Z[k]) = 2 conj (E[k] + i O[k]) from X[k] and X[n - k], so that the forward complex
    // transform does the inverse one.
    template <typename D>
    void mergeVector (const FftPlanOf<typename D::Value>& plan, const ConstHalfSpectrum& in, typename D::Value* xr, typename D::Value* xi, size_t k)
    {
        const size_t n = plan.points, w = D::width;
        const auto ar = D::loadFloats (in.re + k), ai = D::loadFloats (in.im + k);
        const auto br = D::reverse (D::loadFloats (in.re + n - k - (w - 1)));
        const auto bi = D::reverse (D::loadFloats (in.im + n - k - (w - 1)));
        const auto sr = D::add (ar, br), si = D::sub (ai, bi);
        const auto dr = D::sub (ar, br), di = D::add (ai, bi);
        const auto c = loadOnce<D> (plan.cosines + k), s = loadOnce<D> (plan.sines + k);
        D::store (xr + k, D::sub (sr, D::add (D::mul (s, dr), D::mul (c, di))));
        D::store (xi + k, D::sub (D::sub (D::mul (s, di), D::mul (c, dr)), si));
    }

    template <typename D>
    void unpackPairs (const typename D::Value* zr, const typename D::Value* zi, typename D::Value scale, float* data, size_t j, size_t last)
    {
        const auto sr = D::broadcast (scale), si = D::broadcast (-scale);
        for (; j + D::width <= last; j += D::width)
            D::storeFloatPairs (data + 2 * j, D::mul (D::load (zr + j), sr), D::mul (D::load (zi + j), si));
        if constexpr (D::width > 1)
            unpackPairs<typename D::Narrower> (zr, zi, scale, data, j, last);
    }

    template <typename D>
    void mergeSpectrum (const FftPlanOf<typename D::Value>& plan, const ConstHalfSpectrum& in, size_t first, size_t last)
    {
        using T = typename D::Value;
        using S = Scalar<T>;
        T* xr = plan.work;
        T* xi = xr + plan.points;
        if (first == 0)
        {
            const T dc = S::loadFloats (in.re);
            const T nyquist = S::loadFloats (in.nyquist);
            xr[0] = dc + nyquist;
            xi[0] = nyquist - dc;
            first = 1;
        }
        coverOverlapping<D> (first, last, [&] (auto traits, size_t at)
                             { mergeVector<decltype (traits)> (plan, in, xr, xi, at); });
    }

    // The 1/N of the inverse transform, N = 2 points.
    template <typename T>
    T inverseScale (const FftPlanOf<T>& plan)
    {
        return static_cast<T> (1.0 / static_cast<double> (2 * plan.points));
    }

    // Pass 0 merges the spectrum, the stages follow, the last pass scales and unpairs the samples.
    template <typename D>
    void realInverseSlice (const FftPlanOf<typename D::Value>& plan, float* data, const ConstHalfSpectrum& in, const TransformSlice& slice)
    {
        const size_t stages = transformStageCount (plan.points);
        if (slice.pass == 0)
            return mergeSpectrum<D> (plan, in, slice.first, slice.last);
        if (slice.pass <= stages)
            return runStage<D> (plan, slice);
        const auto z = stageAt (plan, stages);
        unpackPairs<D> (z.xr, z.xi, inverseScale (plan), data, slice.first, slice.last);
    }

    // The whole transforms run their passes in one go rather than slice by slice through the kernel table,
    // which would cost a call the compiler cannot see into and a walk to the stage at every pass of the
    // head's short transforms.
    template <typename D>
    void realForward (const FftPlanOf<typename D::Value>& plan, const float* data, const HalfSpectrum& out)
    {
        packPairs<D> (data, plan.work, plan.work + plan.points, 0, plan.points);
        splitSpectrum<D> (plan, runStages<D> (plan), out, 0, plan.points);
    }

    template <typename D>
    void realInverse (const FftPlanOf<typename D::Value>& plan, float* data, const ConstHalfSpectrum& in)
    {
        mergeSpectrum<D> (plan, in, 0, plan.points);
        const auto z = runStages<D> (plan);
        unpackPairs<D> (z.xr, z.xi, inverseScale (plan), data, 0, plan.points);
    }

    // F: the float vectors of the spectrum loops; D and S: the double and float vectors of the transforms.
    template <typename F, typename D, typename S>
    constexpr KernelSet makeKernelSet()
    {
        return { accumulateProducts<F>, accumulatePackedProducts<F>, addBuffers<F>, realForwardSlice<D>, realInverseSlice<D>, realForwardSlice<S>, realInverseSlice<S>, realForward<D>, realInverse<D>, realForward<S>, realInverse<S> };
    }
} // namespace
} // namespace simdkernels
