; ModuleID = 'vec.c'
source_filename = "vec.c"
target datalayout = "e-m:e-p270:32:32-i64:64-f80:128-n8:16:32:64-S128"
target triple = "x86_64-pc-linux-gnu"

%struct.vec = type { ptr, i64, i64 }

@.str = private unnamed_addr constant [13 x i8] c"sum: %lld\0A\00\00", align 1
@counter = dso_local global i32 0, align 4
@scale = internal constant double 1.500000e+00

; Sums the elements of a vector.
define dso_local i64 @vec_sum(ptr nocapture noundef readonly %v) local_unnamed_addr #0 {
entry:
  %len.ptr = getelementptr inbounds %struct.vec, ptr %v, i64 0, i32 1
  %len = load i64, ptr %len.ptr, align 8, !tbaa !5
  %empty = icmp eq i64 %len, 0
  br i1 %empty, label %exit, label %loop

loop:                                             ; preds = %entry, %loop
  %i = phi i64 [ 0, %entry ], [ %next, %loop ]
  %acc = phi i64 [ 0, %entry ], [ %sum, %loop ]
  %data = load ptr, ptr %v, align 8
  %elt.ptr = getelementptr inbounds i64, ptr %data, i64 %i
  %elt = load i64, ptr %elt.ptr, align 8
  %sum = add nsw i64 %elt, %acc
  %next = add nuw i64 %i, 1
  %done = icmp ult i64 %next, %len
  br i1 %done, label %loop, label %exit, !llvm.loop !9

exit:                                             ; preds = %loop, %entry
  %res = phi i64 [ 0, %entry ], [ %sum, %loop ]
  %old = atomicrmw add ptr @counter, i32 1 seq_cst
  %f = sitofp i64 %res to double
  %g = fmul fast double %f, 0x3FF8000000000000
  %mask = and <4 x i32> <i32 1, i32 2, i32 -3, i32 4>, zeroinitializer
  %call = tail call i32 (ptr, ...) @printf(ptr noundef nonnull @.str, i64 noundef %res)
  ret i64 %res
}

declare noundef i32 @printf(ptr nocapture noundef readonly, ...) local_unnamed_addr #1

attributes #0 = { nofree norecurse nosync nounwind memory(argmem: read) uwtable "target-cpu"="x86-64" }
attributes #1 = { nofree nounwind "no-trapping-math"="true" }

!llvm.module.flags = !{!0, !1}
!0 = !{i32 1, !"wchar_size", i32 4}
!1 = !{i32 8, !"PIC Level", i32 2}
!5 = !{!6, !6, i64 0}
!6 = !{!"long long", !7, i64 0}
!7 = distinct !DICompileUnit(language: DW_LANG_C99, file: !8, producer: "clang", isOptimized: true)
!9 = distinct !{!9, !10}
!10 = !{!"llvm.loop.mustprogress"}
