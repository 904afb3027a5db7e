#pragma TextEncoding = "UTF-8"
#pragma rtGlobals=3		// Use modern global access method and strict wave access.
#pragma version=1.2
#include <Peak AutoFind>

// Fit every spectrum in the current data folder with a Gaussian
// and collect centre and width in two result waves.
constant kMinPoints = 16
strconstant ksResultFolder = "root:Results"

Structure FitResult
	double centre
	double width
	int32 ok
EndStructure

static Function FitOne(w, res)
	Wave w
	STRUCT FitResult &res
	Variable V_FitError = 0
	if (numpnts(w) < kMinPoints)
		res.ok = 0
		return -1
	endif
	Make/O/D/N=4 W_coef
	CurveFit/Q/NTHR=0 gauss, w /D
	res.centre = W_coef[2]
	res.width = W_coef[3] * sqrt(2)
	res.ok = (V_FitError == 0)
	return 0
End

Function FitAllSpectra([doPlot])
	Variable doPlot
	doPlot = ParamIsDefault(doPlot) ? 1 : doPlot
	String list = WaveList("spec_*", ";", "DIMS:1")
	Variable i, n = ItemsInList(list)
	NewDataFolder/O $ksResultFolder
	Make/O/D/N=(n) $(ksResultFolder + ":centres") /WAVE=centres
	Make/O/D/N=(n) $(ksResultFolder + ":widths") /WAVE=widths
	STRUCT FitResult res
	for (i = 0; i < n; i += 1)
		Wave w = $StringFromList(i, list)
		FitOne(w, res)
		centres[i] = res.ok ? res.centre : NaN
		widths[i] = res.ok ? res.width : NaN
	endfor
	printf "Fitted %d spectra, mean centre %g\r", n, mean(centres)
	if (doPlot)
		Display/K=1 centres vs widths
		ModifyGraph mode=3, marker=19, rgb=(0, 0, 0xFFFF)
		Label left "Centre (nm)"
	endif
End

Menu "Analysis"
	"Fit all spectra", FitAllSpectra()
End
