! heat1d.f90 -- explicit finite differences for the 1-D heat equation
module heat_solver
  use, intrinsic :: iso_fortran_env, only: real64, output_unit
  implicit none
  private
  public :: grid_t, init_grid, step, total_heat

  integer, parameter :: dp = real64
  real(dp), parameter :: alpha = 1.0e-2_dp

  type :: grid_t
     integer :: n = 0
     real(dp) :: dx, dt
     real(dp), allocatable :: u(:)
  end type grid_t

contains

  subroutine init_grid(g, n, length)
    type(grid_t), intent(out) :: g
    integer, intent(in) :: n
    real(dp), intent(in), optional :: length
    real(dp) :: l
    integer :: i

    l = 1.0_dp
    if (present(length)) l = length
    g%n = n
    g%dx = l / real(n - 1, dp)
    g%dt = 0.4_dp * g%dx**2 / alpha
    allocate(g%u(n))
    g%u = [(sin(3.14159265_dp * (i - 1) * g%dx / l), i = 1, n)]
  end subroutine init_grid

  pure subroutine step(g)
    type(grid_t), intent(inout) :: g
    real(dp) :: un(g%n)
    un = g%u
    g%u(2:g%n-1) = un(2:g%n-1) + alpha * g%dt / g%dx**2 * &
                   (un(3:g%n) - 2.0d0 * un(2:g%n-1) + un(1:g%n-2))
  end subroutine step

  real(dp) function total_heat(g) result(q)
    type(grid_t), intent(in) :: g
    q = sum(g%u) * g%dx
  end function total_heat

end module heat_solver

program heat1d
  use heat_solver
  implicit none
  type(grid_t) :: g
  integer :: it, unit_nr
  logical :: verbose = .true.

  call init_grid(g, 101)
  !$omp parallel do
  do it = 1, 500
     call step(g)
     if (verbose .and. mod(it, 100) == 0) then
        write(*, '(a, i4, a, es12.5)') 'step ', it, ': heat = ', total_heat(g)
     end if
  end do
  open(newunit=unit_nr, file="heat.dat", status='replace', action="write")
  write(unit_nr, *) g%u
  close(unit_nr)
  print *, "done; mask = ", z'FF', 'it''s finished'
end program heat1d
