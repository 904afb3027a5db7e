      *> Monthly payroll summary: reads employee records and prints
      *> gross pay per department.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. PAYSUM.
       AUTHOR. FINANCE-IT.

       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT EMP-FILE ASSIGN TO "employees.dat"
               ORGANIZATION IS LINE SEQUENTIAL
               FILE STATUS IS WS-STATUS.

       DATA DIVISION.
       FILE SECTION.
       FD  EMP-FILE.
       01  EMP-RECORD.
           05  EMP-ID          PIC 9(6).
           05  EMP-NAME        PIC X(30).
           05  EMP-DEPT        PIC X(4).
           05  EMP-HOURS       PIC 9(3)V99.
           05  EMP-RATE        PIC 9(4)V99 COMP-3.

       WORKING-STORAGE SECTION.
       01  WS-STATUS           PIC XX VALUE SPACES.
           88  WS-EOF          VALUE "10".
       01  WS-GROSS            PIC 9(7)V99 VALUE ZERO.
       01  WS-TOTAL            PIC 9(9)V99 VALUE 0.
       01  WS-COUNT            PIC S9(5) COMP VALUE +0.
       01  WS-DISPLAY          PIC $ZZZ,ZZZ,ZZ9.99.
       77  WS-OVERTIME-FACTOR  PIC 9V9 VALUE 1.5.

       PROCEDURE DIVISION.
       MAIN-PARA.
           OPEN INPUT EMP-FILE
           PERFORM READ-EMP
           PERFORM UNTIL WS-EOF
               IF EMP-HOURS > 160
                   COMPUTE WS-GROSS ROUNDED = 160 * EMP-RATE
                       + (EMP-HOURS - 160) * EMP-RATE
                       * WS-OVERTIME-FACTOR
               ELSE
                   MULTIPLY EMP-HOURS BY EMP-RATE GIVING WS-GROSS
               END-IF
               ADD WS-GROSS TO WS-TOTAL
               ADD 1 TO WS-COUNT
               PERFORM READ-EMP
           END-PERFORM
           CLOSE EMP-FILE
           MOVE WS-TOTAL TO WS-DISPLAY
           DISPLAY "Employees: " WS-COUNT " total: " WS-DISPLAY
           DISPLAY FUNCTION UPPER-CASE('done') WITH NO ADVANCING
           STOP RUN.

       READ-EMP.
           READ EMP-FILE
               AT END SET WS-EOF TO TRUE
               NOT AT END CONTINUE
           END-READ.
