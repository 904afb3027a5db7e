'$DYNAMIC
' Simple address book stored in a random-access file
DECLARE SUB ShowEntry (e AS ANY, n%)
DECLARE FUNCTION AskYesNo% (prompt$)

TYPE Entry
    Name AS STRING * 30
    Phone AS STRING * 16
    Age AS INTEGER
END TYPE

CONST MAXENTRIES = 100, FILENAME$ = "ADDRESS.DAT"
DIM SHARED book(1 TO MAXENTRIES) AS Entry
DIM count AS INTEGER, total#

CLS
COLOR 14, 1
PRINT "Address book"; TAB(40); DATE$
OPEN FILENAME$ FOR RANDOM AS #1 LEN = LEN(book(1))
count = LOF(1) \ LEN(book(1))
FOR i% = 1 TO count
    GET #1, i%, book(i%)
    total# = total# + book(i%).Age
NEXT i%
CLOSE #1

IF count = 0 THEN PRINT "No entries yet.": GOTO Done
PRINT USING "Average age: ###.##"; total# / count
REM list everyone older than 30
FOR i% = 1 TO count
    IF book(i%).Age > 30 AND LEFT$(book(i%).Name, 1) <> " " THEN ShowEntry book(i%), i%
NEXT
mask& = &HFF00 OR &O17
r! = RND * 1.5E+2

Done:
IF AskYesNo%("Quit") THEN END
GOSUB 1000
SYSTEM
1000 PRINT "Bye": RETURN

SUB ShowEntry (e AS Entry, n%)
    PRINT n%; ". "; RTRIM$(e.Name); " ("; LTRIM$(STR$(e.Age)); ") "; e.Phone
END SUB

FUNCTION AskYesNo% (prompt$)
    DO
        PRINT prompt$; " (Y/N)? ";
        k$ = UCASE$(INPUT$(1))
    LOOP UNTIL k$ = "Y" OR k$ = "N"
    AskYesNo% = (k$ = "Y")
END FUNCTION
