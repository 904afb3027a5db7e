C     SOLVE.F -- Gaussian elimination with partial pivoting.
C     Reads an N by N system from unit 5 and prints the solution.
*     Fixed source form: labels in columns 1-5, continuation in 6.
      PROGRAM SOLVE
      IMPLICIT NONE
      INTEGER NMAX
      PARAMETER (NMAX = 50)
      DOUBLE PRECISION A(NMAX,NMAX), B(NMAX), X(NMAX)
      INTEGER N, I, J, IER
      LOGICAL VERBOSE
      DATA VERBOSE /.TRUE./
C
      READ (5, *) N
      IF (N .GT. NMAX .OR. N .LT. 1) THEN
         WRITE (6, 900) N
         STOP 1
      END IF
      DO 10 I = 1, N
         READ (5, *) (A(I,J), J = 1, N), B(I)
   10 CONTINUE
      CALL GAUSS(A, B, X, N, NMAX, IER)
      IF (IER .NE. 0) GO TO 99
      DO 20 I = 1, N
         IF (VERBOSE) WRITE (6, 910) I, X(I)
   20 CONTINUE
      STOP
   99 WRITE (6, *) 'Matrix is singular; pivot ', IER,
     &            ' was below 1.0D-12'
  900 FORMAT (' N = ', I4, ' is out of range')
  910 FORMAT (1X, 'X(', I3, ') = ', F14.6)
      END
C
      SUBROUTINE GAUSS(A, B, X, N, LDA, IER)
      INTEGER N, LDA, IER, I, J, K, P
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
            A(I,K+1:N) = A(I,K+1:N) - T*A(K,K+1:N)
            B(I) = B(I) - T*B(K)
   40    CONTINUE
   50 CONTINUE
      X(N) = B(N) / A(N,N)
      DO 60 I = N - 1, 1, -1
         X(I) = (B(I) - SUM(A(I,I+1:N)*X(I+1:N))) / A(I,I)
   60 CONTINUE
      END
