using System;
using System.Collections;

namespace Inventory
{
	/// A stock item with a name and a count.
	[CRepr, Ordered]
	struct Item
	{
		public String Name;
		public int32 Count;
		public float Price = 1.5f;
	}

	class Warehouse
	{
		List<Item> mItems = new .() ~ delete _;
		const int MaxItems = 0x100;

		public Result<int> Add(StringView name, int32 count)
		{
			if (mItems.Count >= MaxItems)
				return .Err;
			Item item;
			item.Name = new String(name);
			item.Count = count;
			mItems.Add(item);
			return .Ok(mItems.Count - 1);
		}

		[Inline]
		public int32 Total()
		{
			int32 sum = 0;
			for (let item in mItems)
				sum += item.Count;
			return sum;
		}

		public ~this() { for (var item in mItems) delete item.Name; }
	}

	static class Program
	{
		public static int Main(String[] args)
		{
			/* Fill a warehouse /* nested comment */ and print it */
			scope Warehouse house = .();
			house.Add("bolts", 250);
			house.Add(@"C:\parts\nuts", 1'000);
			defer Console.WriteLine("done");
#if DEBUG
			Console.WriteLine($"Total: {house.Total()} items, mask {0b1010:X}");
#endif
			char8 sep = '\t';
			return house.Total() > 0 ? 0 : 1;
		}
	}
}
