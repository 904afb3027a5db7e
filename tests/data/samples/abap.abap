*&---------------------------------------------------------------------*
*& Report z_flight_summary
*&---------------------------------------------------------------------*
REPORT z_flight_summary.

CLASS lcl_summary DEFINITION FINAL.
  PUBLIC SECTION.
    TYPES: BEGIN OF ty_total,
             carrid TYPE s_carr_id,
             seats  TYPE i,
           END OF ty_total,
           tt_totals TYPE STANDARD TABLE OF ty_total WITH EMPTY KEY.
    CONSTANTS c_max_rows TYPE i VALUE 500.
    METHODS run IMPORTING iv_carrid        TYPE s_carr_id OPTIONAL
                RETURNING VALUE(rt_totals) TYPE tt_totals.
ENDCLASS.

CLASS lcl_summary IMPLEMENTATION.
  METHOD run.
    DATA lv_count TYPE i.
    FIELD-SYMBOLS <ls_total> LIKE LINE OF rt_totals.

    SELECT carrid, seatsocc FROM sflight
      WHERE carrid = @iv_carrid OR @iv_carrid IS INITIAL
      INTO TABLE @DATA(lt_flights)
      UP TO @c_max_rows ROWS.
    IF sy-subrc <> 0.
      MESSAGE 'No flights found'(e01) TYPE 'S' DISPLAY LIKE 'E'.
      RETURN.
    ENDIF.

    LOOP AT lt_flights INTO DATA(ls_flight).
      READ TABLE rt_totals ASSIGNING <ls_total>
           WITH KEY carrid = ls_flight-carrid.
      IF sy-subrc <> 0.
        APPEND VALUE #( carrid = ls_flight-carrid ) TO rt_totals ASSIGNING <ls_total>.
      ENDIF.
      <ls_total>-seats = <ls_total>-seats + ls_flight-seatsocc.
      lv_count += 1.
    ENDLOOP.
    " Pseudo-comment below silences the extended check
    SORT rt_totals BY seats DESCENDING. "#EC CI_SORTSEQ
  ENDMETHOD.
ENDCLASS.

START-OF-SELECTION.
  DATA(lo_summary) = NEW lcl_summary( ).
  DATA(lt_result) = lo_summary->run( iv_carrid = 'LH' ).
  LOOP AT lt_result INTO DATA(ls_row).
    cl_demo_output=>write( |{ ls_row-carrid }: { ls_row-seats WIDTH = 8 ALIGN = RIGHT } seats\n| ).
  ENDLOOP.
  cl_demo_output=>display( `Total rows: ` && lines( lt_result ) ).
