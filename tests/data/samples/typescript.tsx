import React, { useState } from 'react';
@Component({ selector: 'app' })
export class App implements OnInit {
  private count: number = 0;
  constructor(private readonly svc: Service) { super(props); }
  render() {
    const items: string[] = ["a", "b"];
    if (this.count < 10 && items.length > 0) { this.count++; }
    return <div className="app" onClick={() => this.inc()}>
      <Button label={`n=${this.count}`} disabled />
      <></>
    </div>;
  }
}
function id<T>(x: T): T { return x; }
declare module "foo" { }
for (let i = 0; i<n; i++) { total += i / 2; }
