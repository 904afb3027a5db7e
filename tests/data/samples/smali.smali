# Disassembled from Counter.java
.class public final Lcom/example/Counter;
.super Ljava/lang/Object;
.source "Counter.java"

.implements Ljava/lang/Runnable;

# instance fields
.field private count:I

.field private final name:Ljava/lang/String;

.field public static final MAX:J = 0x7fffffffL

# direct methods
.method public constructor <init>(Ljava/lang/String;)V
    .registers 2
    .param p1, "name"    # Ljava/lang/String;

    .prologue
    .line 12
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V

    iput-object p1, p0, Lcom/example/Counter;->name:Ljava/lang/String;
    return-void
.end method

.method public run()V
    .locals 3

    const/4 v0, 0x0

    :loop_start
    const/16 v1, 0xa
    if-ge v0, v1, :loop_end

    iget v2, p0, Lcom/example/Counter;->count:I
    add-int/lit8 v2, v2, 0x1
    iput v2, p0, Lcom/example/Counter;->count:I

    add-int/lit8 v0, v0, 0x1
    goto :loop_start

    :loop_end
    sget-object v1, Ljava/lang/System;->out:Ljava/io/PrintStream;
    const-string v2, "done: \"%d\"\n"
    invoke-virtual {v1, v2}, Ljava/io/PrintStream;->println(Ljava/lang/String;)V
    const-wide v1, 1.5
    new-array v0, v0, [I
    invoke-static/range {v0 .. v2}, Lcom/example/Util;->log([IJ)Z
    return-void
.end method
