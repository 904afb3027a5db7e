(** * Lists: reversing twice gives the list back. *)
(* A small development; (* comments nest *) in Coq. *)

From Coq Require Import List Arith Lia.
Import ListNotations.
Set Implicit Arguments.

Section Reverse.
  Variable A : Type.

  Fixpoint rev' (l : list A) (acc : list A) : list A :=
    match l with
    | [] => acc
    | x :: xs => rev' xs (x :: acc)
    end.

  Definition rev_fast (l : list A) := rev' l [].

  Lemma rev'_app : forall l acc, rev' l acc = rev l ++ acc.
  Proof.
    induction l as [| x xs IH]; intros acc; simpl.
    - reflexivity.
    - rewrite IH, <- app_assoc. reflexivity.
  Qed.

  Theorem rev_fast_correct : forall l, rev_fast l = rev l.
  Proof.
    intros l. unfold rev_fast. rewrite rev'_app. apply app_nil_r.
  Qed.
End Reverse.

Inductive tree (T : Set) : Set :=
  | Leaf : tree T
  | Node : tree T -> T -> tree T -> tree T.

Fixpoint size {T} (t : tree T) : nat :=
  match t with
  | Leaf _ => 0
  | Node l _ r => 1 + size l + size r
  end.

Example size_three : size (Node (Node (Leaf nat) 1 (Leaf _)) 2 (Leaf _)) = 2.
Proof. simpl. reflexivity. Qed.

Lemma le_double : forall n : nat, n <= 2 * n /\ 0 <= n.
Proof. intros n; split; lia. Qed.

Notation "x '+++' y" := (app x y) (at level 60, right associativity).
Definition greeting := "Hello, ""Coq"" world"%string.
Compute rev_fast [1; 2; 3; 0x1F].
Ltac crush := repeat (simpl; auto; try lia).
