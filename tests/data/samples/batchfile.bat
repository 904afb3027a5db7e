@echo off
:: Build the project and copy the results to the output folder.
setlocal enabledelayedexpansion
rem Defaults, overridable from the command line
set "CONFIG=Release"
set OUTDIR=%~dp0out
set /a COUNT=0
if /i "%~1"=="debug" set "CONFIG=Debug"
if not exist "%OUTDIR%" mkdir "%OUTDIR%"

where cmake >nul 2>&1 || (
    echo cmake was not found on PATH ^(install it first^)
    exit /b 1
)

call :build "%CONFIG%"
if errorlevel 1 goto :failed

for /f "tokens=1,2 delims==" %%a in ('type version.txt') do (
    set "%%a=%%b"
    echo Read %%a = %%b
)

for %%f in (build\%CONFIG%\*.exe build\%CONFIG%\*.dll) do (
    copy /y "%%f" "%OUTDIR%\" >nul
    set /a COUNT+=1
    echo Copied %%~nxf
)
echo Copied !COUNT! files, version %VERSION:~0,5% at %TIME%
if %COUNT% gtr 0 (echo Done.) else (echo Nothing to copy.)
goto :eof

:build
setlocal
set /p ANSWER=Run the tests too? [y/n] 
cmake --build build --config %~1 -- /m
endlocal & exit /b %errorlevel%

:failed
echo Build failed with code %errorlevel% 1>&2
pause
exit /b 1
