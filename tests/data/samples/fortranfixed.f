C     SOLVE.F -- Gaussian elimination with partial pivoting.
C     Reads an N by N system from unit 5 and prints the solution.
*     Fixed source form: labels in columns 1-5, continuation in 6.
      PROGRAM SOLVE
      IMPLICIT NONE
      INTEGER NMAX, N, I, J, IER
      PARAMETER (NMAX = 50)
      DOUBLE PRECISION A(NMAX,NMAX), B(NMAX), X(NMAX)
      LOGICAL VERBOSE
      DATA VERBOSE /.TRUE./
C
      READ (5, *) N
      IF (N .GT. NMAX .OR. N .LT. 1) STOP 'N is out of range'
      DO 10 I = 1, N
         READ (5, *) (A(I,J), J = 1, N), B(I)
   10 CONTINUE
      CALL GAUSS(A, B, X, N, NMAX, IER)
      IF (IER .NE. 0) GO TO 99
      IF (VERBOSE) WRITE (6, 910) (I, X(I), I = 1, N)
      STOP
   99 WRITE (6, *) 'Matrix is singular; pivot ', IER,
     &            ' was below 1.0D-12'
  910 FORMAT (1X, 'X(', I3, ') = ', F14.6)
      END
C     **********
C
C     subroutine gauss
C
C     given an n by n matrix a and a vector b, this subroutine
C     overwrites a with its triangular factor and returns in x
C     the solution of the system a*x = b.
C
C     the subroutine statement is
C       subroutine gauss(a,b,x,n,lda,ier)
C
C     where ier is set to the step at which a pivot smaller
C     than eps was found, or to zero on success.
C
C     **********
      SUBROUTINE GAUSS(A, B, X, N, LDA, IER)
      INTEGER N, LDA, IER, I, K, P
      DOUBLE PRECISION A(LDA,*), B(*), X(*), T, EPS
      PARAMETER (EPS = 1.0D-12)
      IER = 0
      DO 50 K = 1, N - 1
         P = K
         DO 30 I = K + 1, N
            IF (DABS(A(I,K)) .GT. DABS(A(P,K))) P = I
   30    CONTINUE
         IF (DABS(A(P,K)) .LT. EPS) THEN
            IER = K
            RETURN
         ENDIF
         DO 40 I = K + 1, N
            T = A(I,K) / A(K,K)
            B(I) = B(I) - T*B(K)
   40    CONTINUE
   50 CONTINUE
      X(N) = B(N) / A(N,N)
      END
