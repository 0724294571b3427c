-- Demo shop world for the quotation / special-invoice component (SQLite).
--
-- Defaults a workspace runs with: company 1, shop 1 ("Main Street Shop"), user 1
-- ("manager", rights NEDUP), financial year 2 (the current one), quotation interface 5010,
-- invoice type "Q", ProcessDate = today. Return-before-despatch prefixes use interface 5008,
-- despatch expiry issues interface 5009.
--
-- Shop 1: location arrangement, GST, truncate check, wholesale and rate editing on, block
--   prices, MaxDiscountPercent 10, MiscSettings13 'hS', FutureInt 2, items of type other
--   than 'B', prefix 'SQ' for interface 5010, 30 back days.
-- Shop 2: all of those off, MaxDiscountPercent NULL, FutureVarchar 'B' (B-type items only),
--   no quotation prefix (numbers 1, 2, ...), 7 back days.
-- Users: 1 manager (NEDUP, both shops), 2 supervisor ("ADMIN"), 3 clerk (no rights row),
--   4 viewer ("P"), 5 harbour (NEDUP, shop 2).
--
-- Dates: every document, close and expiry date is written relative to the day the file is
-- loaded (strftime(..., 'now', 'localtime', '-N days')), so a database made today shows
-- the same register as one made on any other day. Shop 1 lists documents of the last 30
-- days (its last day close is yesterday); its document SQ6 is 45 days old and not listed.
--
-- Documents of shop 1: SQ1 finished credit, despatched (and a despatch header with expiry
--   issues); SQ2 open cash document in US dollars; SQ3 cancelled; SQ4 finished, waiting for
--   despatch (reserves godown stock); SQ5 of customer 6 who belongs to shop 2; SQ6 older
--   than the back-days window; SQ7 return after despatch of SQ1 (returned lines,
--   idratetype 1, posted to shop stock, hidden from the register); SQ8 proforma of
--   "Ali's Grocery". Shop 2: 1 finished credit, 2 open cash, 3 older than its 7 days.

PRAGMA foreign_keys = OFF;

-- Geography, currencies, company ------------------------------------------------

INSERT INTO aCountryMaster (CountryId, CountryName) VALUES
    (1, 'Islandia'),
    (2, 'Oceania');

INSERT INTO aCity (CityId, CityName) VALUES
    (1, 'Harbour Town'),
    (2, 'Seaside'),
    (3, 'Port Coral');

INSERT INTO aCurrencyMaster (CurrencyID, CurrencyName, Symbol) VALUES
    (1, 'Rufiyaa', 'Rf'),
    (2, 'US Dollar', '$'),
    (3, 'Euro', 'EUR');

INSERT INTO aCompanyMaster (CompanyID, CurrencyID, Name, Address1, Address2, Address3) VALUES
    (1, 1, 'Demo Trading Company', 'Harbour Road 1', 'Harbour Town', 'Islandia');

INSERT INTO ExchangeRate (ExchangeID, CompanyID, ExchangeDate) VALUES
    (1, 1, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-1 days'));

INSERT INTO ExchangeRateDetail (ExchangeID, CompanyID, CurrencyID, SellingRate) VALUES
    (1, 1, 1, 1.0),
    (1, 1, 2, 0.0648),
    (1, 1, 3, 0.0598);

INSERT INTO aDepartmentMaster (DepartmentID, CompanyID, DepartmentName, DepCurrencyId, ParentDepID) VALUES
    (1, 1, 'Head Office', 1, 1),
    (2, 1, 'Main Street Retail', 1, 1),
    (3, 1, 'Harbour Retail', 1, 1);

INSERT INTO aFinancialYear (FinancialId, CurFinancialYear, CompanyId, StartDate, EndDate) VALUES
    (1, 0, 1, strftime('%Y-01-01 00:00:00', 'now', 'localtime', '-1 years'), strftime('%Y-12-31 00:00:00', 'now', 'localtime', '-1 years')),
    (2, 1, 1, strftime('%Y-01-01 00:00:00', 'now', 'localtime'), strftime('%Y-12-31 00:00:00', 'now', 'localtime'));

-- Accounts: groups 10 bank, 11 cash, 12 sales, 13 purchases, 14 other income,
-- 15 expenses, 16 stock, 17 control accounts. CashGroupID holds the base currency.

INSERT INTO aGroupMaster (GroupID, GroupName, AccountType) VALUES
    (10, 'Bank Accounts', 'A'),
    (11, 'Cash in Hand', 'A'),
    (12, 'Sales', 'I'),
    (13, 'Purchases', 'E'),
    (14, 'Other Income', 'I'),
    (15, 'Expenses', 'E'),
    (16, 'Stock', 'A'),
    (17, 'Control Accounts', 'L');

INSERT INTO aAccountMaster (AccountID, CompanyID, CurrencyID, AccountCode, AccountDesc, GroupID, ControlledAccount) VALUES
    (1, 1, 1, 'INV001', 'Inventory', 16, NULL),
    (2, 1, 1, 'STC001', 'Stock Transfer Control', 17, NULL),
    (3, 1, 1, 'PTC001', 'Profit Transfer Control', 17, NULL),
    (4, 1, 1, 'CPS001', 'Company Profit Share', 17, NULL),
    (5, 1, 1, 'COG001', 'Cost of Goods Sold', 13, NULL),
    (6, 1, 1, 'SAL001', 'Sales - Main Street', 12, NULL),
    (7, 1, 1, 'SAL002', 'Sales - Harbour', 12, NULL),
    (8, 1, 1, 'CRS001', 'Credit Sales', 12, NULL),
    (9, 1, 1, 'GRN001', 'Goods Return', 13, NULL),
    (10, 1, 1, 'CSH001', 'Cash Till - Main Street', 11, NULL),
    (11, 1, 1, 'CSH002', 'Cash Till - Harbour', 11, NULL),
    (12, 1, 1, 'BNK001', 'Bank - Current Account', 10, NULL),
    (13, 1, 2, 'BNK002', 'Bank - Dollar Account', 10, NULL),
    (14, 1, 1, 'OIN001', 'Delivery Charges', 14, NULL),
    (15, 1, 1, 'OIN002', 'Installation Charges', 14, NULL),
    (16, 1, 1, 'EXP001', 'Discount Allowed', 15, NULL),
    (17, 1, 1, 'EXP002', 'Packing Expense', 15, NULL),
    (18, 1, 1, 'OIN003', 'Service Income (controlled)', 14, 1);

INSERT INTO aSettings (CompanyID, CashGroupID, BankGroupID, SalesGroupID, PurchaseGroupID) VALUES
    (1, 1, 10, 12, 13);

INSERT INTO aPackageSettings (CompanyId, EnableGST, Alias, SPCheck, InventoryID, StockTransferControlAcc, ProfitTransferControlAcc, CompProfitShareAcc, CompanyDepartment, CostOfGoodsId, AllowItemCodeDuplication) VALUES
    (1, 1, 0, 1, 1, 2, 3, 4, 1, 5, 0);

INSERT INTO aAlias (AliasId, Alias) VALUES
    (1, 'Special'),
    (2, 'Godown');

-- Shops ------------------------------------------------------------------------

INSERT INTO aShops (ShopId, CompanyId, DepartmentID, ActivateGST, FutureInt, FutureVarchar, LocationArrangement, ShopSalesAccountId, DiffInCashBoxAcc, ShopGoodsReturnNoteAccId, DefaultCashAccountID, WholesaleAllowed, RateEditingOnDirectCashInv, RateEditingOnDirectCreditInv, TruncateCheck, ShowCostPriceInSales, MaxDiscountPercent, MiscSettings13, RevisedCostPricePercent, AllowBlockPrice, ShopName, Address, CityId, CountryId, TelephoneNo, FaxNo) VALUES
    (1, 1, 2, 1, 2, 'A', 1, 6, 8, 9, 10, 1, 1, 1, 1, 1, 10.0, 'hS', 5.0, 1, 'Main Street Shop', 'No. 12, Main Street' || char(13, 10) || 'Harbour Town', 1, 1, '300-1234', '300-1235'),
    (2, 1, 3, 0, 0, 'B', 0, 7, 8, 9, 11, 0, 0, 0, 0, 0, NULL, 'x', 0.0, 0, 'Harbour Shop', 'Quay Side 4, Port Coral', 3, 1, '300-5678', '');

INSERT INTO losSettings (ShopId, sNoOfBackDays, DefaultFetch, sGoodsReturnPeriod) VALUES
    (1, 30, 'ItemCode', 14),
    (2, 7, 'ItemDescription', 7);

INSERT INTO aDayClose (dcShopId, dcCloseDate) VALUES
    (1, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-2 days')),
    (1, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-1 days'));

INSERT INTO aPrefix (ShopId, InterfaceID, FinancialId, Prefix) VALUES
    (1, 5010, 1, 'OQ'),
    (1, 5010, 2, 'SQ'),
    (1, 5008, 2, 'RB'),
    (2, 5008, 2, 'RB');

INSERT INTO aShopPrintMessages (ShopId, TransType, MessageId, Message, Allignment) VALUES
    (1, 'DINV', 1, 'Thank you for shopping with us', 'M'),
    (1, 'DINV', 2, 'Goods once sold are not returnable', 'L'),
    (1, 'DINV', 3, 'www.example.com', 'R'),
    (1, 'pos', 1, 'Visit again', 'M'),
    (2, 'DINV', 1, 'Thank you - Harbour Shop', 'M');

INSERT INTO loUsers (ShopId, UserId, UserName) VALUES
    (1, 1, 'manager'),
    (2, 1, 'manager'),
    (1, 2, 'supervisor'),
    (1, 3, 'clerk'),
    (1, 4, 'viewer'),
    (2, 5, 'harbour');

INSERT INTO loUserRights (UserId, InterfaceId, FunctionRights) VALUES
    (1, 5010, 'NEDUP'),
    (2, 5010, 'ADMIN'),
    (4, 5010, 'P'),
    (5, 5010, 'NEDUP');

INSERT INTO aSalespersonMaster (SperId, SperName) VALUES
    (1, 'Ahmed Ali'),
    (2, 'Mariyam Hassan'),
    (3, 'John Peters');

INSERT INTO aShopSalespersonDetails (SperShopId, SperID) VALUES
    (1, 1),
    (1, 2),
    (2, 3);

INSERT INTO aShopCashAccountDetails (ShopId, CashAccountID) VALUES
    (1, 10),
    (1, 12),
    (1, 13),
    (2, 11),
    (2, 12);

-- Customers and vendors ---------------------------------------------------------

INSERT INTO aCustomerMaster (CustomerID, CompanyId, CurrencyID, CustomerName, Address1, Address2, Address3, CityId, CountryId, CustomerCardNo, CreditLimit) VALUES
    (1, 1, 1, 'Walk-in Customer', 'Counter Sales', '', '', 1, 1, '100001', NULL),
    (2, 1, 1, 'Island Traders', 'Boat Lane 7', 'Harbour Town', '', 1, 1, '100002', 5000.0),
    (3, 1, 2, 'Blue Lagoon Resort', 'Lagoon Island', 'North Atoll', '', 2, 2, '100003', 20000.0),
    (4, 1, 1, 'Coral Cafe', 'Beach Road 3', 'Seaside', '', 2, 1, '100004', 1000.0),
    (5, 1, 1, 'Reef Marine Supplies', 'Dock 2', 'Port Coral', '', 3, 1, '100005', 3000.0),
    (6, 1, 1, 'Harbour Hardware', 'Quay Side 9', 'Port Coral', '', 3, 1, '100006', 0.0),
    (7, 1, 1, 'Ali''s Grocery', 'Market Street 5', 'Harbour Town', '', 1, 1, '100007', 2500.0);

INSERT INTO aShopCustomerDetails (ShopId, CustomerID, DuePeriod, CustDiscPerc) VALUES
    (1, 1, 0, 0.0),
    (1, 2, 30, 5.0),
    (1, 3, 45, 10.0),
    (1, 4, 15, NULL),
    (1, 6, 15, NULL),
    (1, 7, 30, 2.5),
    (2, 1, 0, 0.0),
    (2, 5, 30, 5.0),
    (2, 6, 15, NULL);

INSERT INTO aVendorMaster (VendorID, CompanyID, CurrencyID, VendorName) VALUES
    (1, 1, 2, 'Global Supplies'),
    (2, 1, 1, 'Local Wholesale');

-- Units and packings --------------------------------------------------------------

INSERT INTO aUnit (UnitId, UnitName, UnitCode, Counts) VALUES
    (1, 'Piece', 'PCS', 1.0),
    (2, 'Kilogram', 'KG', 1.0),
    (3, 'Litre', 'LTR', 1.0),
    (4, 'Metre', 'MTR', 1.0);

INSERT INTO aPackingType (PackingTypeId, PackingTypeName, PackingTypeCode) VALUES
    (1, 'Piece', 'PC'),
    (2, 'Box of 12', 'BX12'),
    (3, 'Carton of 24', 'CT24'),
    (4, 'Kilogram', 'KG'),
    (5, 'Bag of 5 kg', 'BG5'),
    (6, 'Bottle 1 L', 'BTL'),
    (7, 'Case of 6 bottles', 'CS6'),
    (8, 'Metre', 'MT'),
    (9, 'Roll of 50 m', 'RL50'),
    (10, 'Pack of 6', 'PK6');

INSERT INTO aPackingTypeCapacityDetail (PackingTypeId, UnitsId, Quantity) VALUES
    (1, 1, 1.0),
    (2, 1, 12.0),
    (3, 1, 24.0),
    (4, 2, 1.0),
    (5, 2, 5.0),
    (6, 3, 1.0),
    (7, 3, 6.0),
    (8, 4, 1.0),
    (9, 4, 50.0),
    (10, 1, 6.0);

INSERT INTO aTaxCategoryMaster (TaxId, TaxName, TaxPercentage) VALUES
    (1, 'GST 6%', 6.0),
    (2, 'GST 12%', 12.0),
    (3, 'Zero rated', 0.0);

INSERT INTO aItemCategory (ItemCategoryID, CategoryName, TaxCategoryId) VALUES
    (1, 'Groceries', 1),
    (2, 'Electronics', 2),
    (3, 'Hardware', NULL),
    (4, 'Beverages', 1),
    (5, 'Marine', 3);

-- Items: 1-30 ordinary (type 'A', shop 1), 31-40 type 'B' (shop 2). Item 3 and 12 take
-- their tax category from the item category; item 22 has none anywhere. Item 8's piece
-- barcode has 8 digits. Expiry: 4 5 6 7 8 9 10 12 13 14 35 40. Free goods: 5 6 9 11 19 34.
-- Item 30 is for sale at price 0 (not sellable); item 29 has no price for its carton;
-- item 28 is inactive; item 10 has an apostrophe in its description.

INSERT INTO aItem (ItemId, ItemCode, ItemDescription, TaxCategoryId, ItemCategoryID, ExpiryNoOfDays, Brand, ModelNo, Part_Code, ItemType, Active, UnitsId, ItemRate, LimitToBeEligibleForFree, FreeNos) VALUES
    (1, 'GR001', 'Basmati Rice', 1, 1, NULL, 'Golden Field', '', NULL, 'A', 1, 2, 18.0, NULL, NULL),
    (2, 'GR002', 'White Sugar', 1, 1, NULL, 'Sweetland', '', NULL, 'A', 1, 2, 12.0, NULL, NULL),
    (3, 'GR003', 'Wheat Flour', NULL, 1, NULL, 'Millers', '', NULL, 'A', 1, 2, 9.0, NULL, NULL),
    (4, 'GR004', 'Fresh Milk', 1, 1, 7, 'Dairy Best', '', NULL, 'A', 1, 3, 14.0, NULL, NULL),
    (5, 'GR005', 'Yoghurt Cup', 1, 1, 14, 'Dairy Best', '', NULL, 'A', 1, 1, 6.0, 12.0, 1.0),
    (6, 'GR006', 'Canned Tuna', 1, 1, 720, 'Ocean Catch', '', NULL, 'A', 1, 1, 11.0, 24.0, 2.0),
    (7, 'GR007', 'Cooking Oil', 1, 1, 365, 'Sunny', '', NULL, 'A', 1, 3, 22.0, NULL, NULL),
    (8, 'GR008', 'Green Tea', 1, 1, 540, 'Leafy', '', NULL, 'A', 1, 1, 17.0, NULL, NULL),
    (9, 'GR009', 'Instant Noodles', 1, 1, 180, 'Quick', '', NULL, 'A', 1, 1, 3.0, 24.0, 2.0),
    (10, 'GR010', 'Baker''s Biscuits', 1, 1, 240, 'Crunch', '', NULL, 'A', 1, 1, 8.0, NULL, NULL),
    (11, 'BV001', 'Mineral Water 1.5L', 1, 4, NULL, 'Pure', '', NULL, 'A', 1, 3, 3.5, 12.0, 1.0),
    (12, 'BV002', 'Orange Juice', NULL, 4, 60, 'Citrus', '', NULL, 'A', 1, 3, 16.0, NULL, NULL),
    (13, 'BV003', 'Cola 330ml', 1, 4, 270, 'Fizz', '', NULL, 'A', 1, 1, 4.0, NULL, NULL),
    (14, 'BV004', 'Instant Coffee', 1, 4, 365, 'Roastery', '', NULL, 'A', 1, 1, 45.0, NULL, NULL),
    (15, 'EL001', 'LED Bulb 9W', 2, 2, NULL, 'Brightway', 'LB-9', 'P-1001', 'A', 1, 1, 20.0, NULL, NULL),
    (16, 'EL002', 'Extension Cord 5m', 2, 2, NULL, 'Volta', 'EC-5', 'P-1002', 'A', 1, 1, 65.0, NULL, NULL),
    (17, 'EL003', 'Ceiling Fan', 2, 2, NULL, 'Breeze', 'CF-56', 'P-1003', 'A', 1, 1, 520.0, NULL, NULL),
    (18, 'EL004', 'Electric Kettle', 2, 2, NULL, 'Volta', 'EK-17', 'P-1004', 'A', 1, 1, 180.0, NULL, NULL),
    (19, 'EL005', 'AA Batteries 4-pack', 2, 2, NULL, 'PowerCell', 'AA4', NULL, 'A', 1, 1, 14.0, 10.0, 1.0),
    (20, 'EL006', 'Rice Cooker', 2, 2, NULL, 'Kitchen Pro', 'RC-18', 'P-1006', 'A', 1, 1, 410.0, NULL, NULL),
    (21, 'EL007', 'Smartphone Charger', 2, 2, NULL, 'Volta', 'SC-2A', NULL, 'A', 1, 1, 55.0, NULL, NULL),
    (22, 'HW001', 'Hammer', NULL, 3, NULL, 'Toolmaster', 'H-16', 'T-2001', 'A', 1, 1, 60.0, NULL, NULL),
    (23, 'HW002', 'Screwdriver Set', 2, 3, NULL, 'Toolmaster', 'SD-6', 'T-2002', 'A', 1, 1, 75.0, NULL, NULL),
    (24, 'HW003', 'Wood Screws 100', 2, 3, NULL, 'Fixit', 'WS-100', NULL, 'A', 1, 1, 18.0, NULL, NULL),
    (25, 'HW004', 'PVC Pipe 1 inch', 2, 3, NULL, 'Flow', 'PVC-1', NULL, 'A', 1, 4, 12.0, NULL, NULL),
    (26, 'HW005', 'Paint White 4L', 2, 3, NULL, 'Colour Co', 'PW-4', NULL, 'A', 1, 1, 210.0, NULL, NULL),
    (27, 'HW006', 'Padlock', 2, 3, NULL, 'SafeLock', 'PL-40', NULL, 'A', 1, 1, 40.0, NULL, NULL),
    (28, 'HW007', 'Garden Hose 15m', 2, 3, NULL, 'Flow', 'GH-15', NULL, 'A', 0, 1, 140.0, NULL, NULL),
    (29, 'GR011', 'Dish Soap', 1, 1, NULL, 'Sparkle', '', NULL, 'A', 1, 1, 9.0, NULL, NULL),
    (30, 'GR012', 'Sample Pack', 1, 1, NULL, 'Sparkle', '', NULL, 'A', 1, 1, 0.0, NULL, NULL),
    (31, 'MR001', 'Marine Rope 12mm', 3, 5, NULL, 'SeaLine', 'MR-12', 'M-3001', 'B', 1, 4, 15.0, NULL, NULL),
    (32, 'MR002', 'Boat Anchor 5kg', 3, 5, NULL, 'SeaLine', 'BA-5', 'M-3002', 'B', 1, 1, 380.0, NULL, NULL),
    (33, 'MR003', 'Life Jacket', 3, 5, NULL, 'Floatex', 'LJ-A', 'M-3003', 'B', 1, 1, 240.0, NULL, NULL),
    (34, 'MR004', 'Fishing Line 300m', 3, 5, NULL, 'SeaLine', 'FL-300', NULL, 'B', 1, 1, 45.0, 10.0, 1.0),
    (35, 'MR005', 'Outboard Oil 1L', 3, 5, 730, 'Marine Pro', 'OO-1', NULL, 'B', 1, 3, 55.0, NULL, NULL),
    (36, 'MR006', 'Deck Brush', 3, 5, NULL, 'Cleanboat', 'DB-1', NULL, 'B', 1, 1, 35.0, NULL, NULL),
    (37, 'MR007', 'Boat Fender', 3, 5, NULL, 'Floatex', 'BF-2', NULL, 'B', 1, 1, 120.0, NULL, NULL),
    (38, 'MR008', 'Bilge Pump', 3, 5, NULL, 'Marine Pro', 'BP-500', 'M-3008', 'B', 1, 1, 640.0, NULL, NULL),
    (39, 'MR009', 'Navigation Light', 3, 5, NULL, 'Brightway', 'NL-2', NULL, 'B', 1, 1, 150.0, NULL, NULL),
    (40, 'MR010', 'Marine Sealant', 3, 5, 540, 'Fixit', 'MS-300', NULL, 'B', 1, 1, 48.0, NULL, NULL);

INSERT INTO aItemPackingDetail (ItemId, PackingTypeId, PackingBarcode, Active, PackingSlNo) VALUES
    (1, 4, '8901000000011', 1, 1),
    (1, 5, '8901000000012', 1, 2),
    (2, 4, '8901000000021', 1, 1),
    (2, 5, '8901000000022', 1, 2),
    (3, 4, '8901000000031', 1, 1),
    (3, 5, '8901000000032', 1, 2),
    (4, 6, '8901000000041', 1, 1),
    (4, 7, '8901000000042', 1, 2),
    (5, 1, '8901000000051', 1, 1),
    (5, 10, '8901000000052', 1, 2),
    (6, 1, '8901000000061', 1, 1),
    (6, 3, '8901000000062', 1, 2),
    (7, 6, '8901000000071', 1, 1),
    (7, 7, '8901000000072', 1, 2),
    (8, 1, '96385274', 1, 1),
    (8, 2, '8901000000082', 1, 2),
    (9, 1, '8901000000091', 1, 1),
    (9, 3, '8901000000092', 1, 2),
    (10, 1, '8901000000101', 1, 1),
    (10, 2, '8901000000102', 1, 2),
    (11, 6, '8901000000111', 1, 1),
    (11, 7, '8901000000112', 1, 2),
    (12, 6, '8901000000121', 1, 1),
    (12, 7, '8901000000122', 1, 2),
    (13, 1, '8901000000131', 1, 1),
    (13, 3, '8901000000132', 1, 2),
    (14, 1, '8901000000141', 1, 1),
    (15, 1, '8901000000151', 1, 1),
    (15, 2, '8901000000152', 1, 2),
    (16, 1, '8901000000161', 1, 1),
    (17, 1, '8901000000171', 1, 1),
    (18, 1, '8901000000181', 1, 1),
    (19, 1, '8901000000191', 1, 1),
    (19, 2, '8901000000192', 1, 2),
    (20, 1, '8901000000201', 1, 1),
    (21, 1, '8901000000211', 1, 1),
    (22, 1, '8901000000221', 1, 1),
    (23, 1, '8901000000231', 1, 1),
    (24, 1, '8901000000241', 1, 1),
    (24, 2, '8901000000242', 1, 2),
    (25, 8, '8901000000251', 1, 1),
    (25, 9, '8901000000252', 1, 2),
    (26, 1, '8901000000261', 1, 1),
    (27, 1, '8901000000271', 1, 1),
    (28, 1, '8901000000281', 1, 1),
    (29, 1, '8901000000291', 1, 1),
    (29, 3, '8901000000292', 1, 2),
    (30, 1, '8901000000301', 1, 1),
    (31, 8, '8901000000311', 1, 1),
    (31, 9, '8901000000312', 1, 2),
    (32, 1, '8901000000321', 1, 1),
    (33, 1, '8901000000331', 1, 1),
    (34, 1, '8901000000341', 1, 1),
    (34, 2, '8901000000342', 1, 2),
    (35, 6, '8901000000351', 1, 1),
    (35, 7, '8901000000352', 1, 2),
    (36, 1, '8901000000361', 1, 1),
    (37, 1, '8901000000371', 1, 1),
    (38, 1, '8901000000381', 1, 1),
    (39, 1, '8901000000391', 1, 1),
    (40, 1, '8901000000401', 1, 1),
    (40, 2, '8901000000402', 1, 2);

INSERT INTO aShopItemDetail (ShopId, ItemId, ShortcutNo) VALUES
    (1, 1, 1001),
    (1, 2, 1002),
    (1, 3, 1003),
    (1, 4, 1004),
    (1, 5, 1005),
    (1, 6, 1006),
    (1, 7, 1007),
    (1, 8, 1008),
    (1, 9, 1009),
    (1, 10, 1010),
    (1, 11, 1011),
    (1, 12, 1012),
    (1, 13, 1013),
    (1, 14, 1014),
    (1, 15, 1015),
    (1, 16, 1016),
    (1, 17, 1017),
    (1, 18, 1018),
    (1, 19, 1019),
    (1, 20, 1020),
    (1, 21, 1021),
    (1, 22, 1022),
    (1, 23, 1023),
    (1, 24, 1024),
    (1, 25, 1025),
    (1, 26, 1026),
    (1, 27, 1027),
    (1, 28, 1028),
    (1, 29, 1029),
    (1, 30, 1030),
    (2, 31, 1031),
    (2, 32, 1032),
    (2, 33, 1033),
    (2, 34, 1034),
    (2, 35, 1035),
    (2, 36, 1036),
    (2, 37, 1037),
    (2, 38, 1038),
    (2, 39, 1039),
    (2, 40, 1040);

INSERT INTO losNonRestrictedItems (norShopId, norType, norItemId) VALUES
    (1, 'd', 14),
    (1, 'z', 14),
    (1, 'z', 17),
    (2, 'd', 38),
    (2, 'z', 38);

INSERT INTO aItemPrice (ipItemId, ipPackingTypeId, ipCurrencyId, ipCash, ipSP, ipWP, ipDP, ipWPQty, ipDPQty, ipForSales) VALUES
    (1, 4, 1, 0, 25.0, 23.75, 22.5, 10.0, 50.0, 1),
    (1, 4, 1, 1, 24.5, 23.75, 22.5, 10.0, 50.0, 1),
    (1, 5, 1, 0, 125.0, 118.75, 112.5, 10.0, 50.0, 1),
    (1, 5, 1, 1, 122.5, 118.75, 112.5, 10.0, 50.0, 1),
    (2, 4, 1, 0, 16.0, 15.2, 14.4, 10.0, 50.0, 1),
    (2, 4, 1, 1, 16.0, 15.2, 14.4, 10.0, 50.0, 1),
    (2, 5, 1, 0, 80.0, 76.0, 72.0, 10.0, 50.0, 1),
    (2, 5, 1, 1, 80.0, 76.0, 72.0, 10.0, 50.0, 1),
    (3, 4, 1, 0, 13.0, 12.35, 11.7, 10.0, 50.0, 1),
    (3, 4, 1, 1, 13.0, 12.35, 11.7, 10.0, 50.0, 1),
    (3, 5, 1, 0, 65.0, 61.75, 58.5, 10.0, 50.0, 1),
    (3, 5, 1, 1, 65.0, 61.75, 58.5, 10.0, 50.0, 1),
    (4, 6, 1, 0, 20.0, 19.0, 18.0, 10.0, 50.0, 1),
    (4, 6, 1, 1, 20.0, 19.0, 18.0, 10.0, 50.0, 1),
    (4, 7, 1, 0, 120.0, 114.0, 108.0, 10.0, 50.0, 1),
    (4, 7, 1, 1, 120.0, 114.0, 108.0, 10.0, 50.0, 1),
    (5, 1, 1, 0, 9.0, 8.55, 8.1, 10.0, 50.0, 1),
    (5, 1, 1, 1, 9.0, 8.55, 8.1, 10.0, 50.0, 1),
    (5, 10, 1, 0, 54.0, 51.3, 48.6, 10.0, 50.0, 1),
    (5, 10, 1, 1, 54.0, 51.3, 48.6, 10.0, 50.0, 1),
    (6, 1, 1, 0, 15.0, 14.25, 13.5, 10.0, 50.0, 1),
    (6, 1, 1, 1, 15.0, 14.25, 13.5, 10.0, 50.0, 1),
    (6, 3, 1, 0, 360.0, 342.0, 324.0, 10.0, 50.0, 1),
    (6, 3, 1, 1, 360.0, 342.0, 324.0, 10.0, 50.0, 1),
    (7, 6, 1, 0, 30.0, 28.5, 27.0, 10.0, 50.0, 1),
    (7, 6, 1, 1, 30.0, 28.5, 27.0, 10.0, 50.0, 1),
    (7, 7, 1, 0, 180.0, 171.0, 162.0, 10.0, 50.0, 1),
    (7, 7, 1, 1, 180.0, 171.0, 162.0, 10.0, 50.0, 1),
    (8, 1, 1, 0, 25.0, 23.75, 22.5, 10.0, 50.0, 1),
    (8, 1, 1, 1, 25.0, 23.75, 22.5, 10.0, 50.0, 1),
    (8, 2, 1, 0, 300.0, 285.0, 270.0, 10.0, 50.0, 1),
    (8, 2, 1, 1, 300.0, 285.0, 270.0, 10.0, 50.0, 1),
    (9, 1, 1, 0, 5.0, 4.75, 4.5, 10.0, 50.0, 1),
    (9, 1, 1, 1, 5.0, 4.75, 4.5, 10.0, 50.0, 1),
    (9, 3, 1, 0, 120.0, 114.0, 108.0, 10.0, 50.0, 1),
    (9, 3, 1, 1, 120.0, 114.0, 108.0, 10.0, 50.0, 1),
    (10, 1, 1, 0, 12.0, 11.4, 10.8, 10.0, 50.0, 1),
    (10, 1, 1, 1, 12.0, 11.4, 10.8, 10.0, 50.0, 1),
    (10, 2, 1, 0, 144.0, 136.8, 129.6, 10.0, 50.0, 1),
    (10, 2, 1, 1, 144.0, 136.8, 129.6, 10.0, 50.0, 1),
    (11, 6, 1, 0, 5.0, 4.75, 4.5, 10.0, 50.0, 1),
    (11, 6, 1, 1, 5.0, 4.75, 4.5, 10.0, 50.0, 1),
    (11, 7, 1, 0, 30.0, 28.5, 27.0, 10.0, 50.0, 1),
    (11, 7, 1, 1, 30.0, 28.5, 27.0, 10.0, 50.0, 1),
    (12, 6, 1, 0, 24.0, 22.8, 21.6, 10.0, 50.0, 1),
    (12, 6, 1, 1, 24.0, 22.8, 21.6, 10.0, 50.0, 1),
    (12, 7, 1, 0, 144.0, 136.8, 129.6, 10.0, 50.0, 1),
    (12, 7, 1, 1, 144.0, 136.8, 129.6, 10.0, 50.0, 1),
    (13, 1, 1, 0, 6.0, 5.7, 5.4, 10.0, 50.0, 1),
    (13, 1, 1, 1, 6.0, 5.7, 5.4, 10.0, 50.0, 1),
    (13, 3, 1, 0, 144.0, 136.8, 129.6, 10.0, 50.0, 1),
    (13, 3, 1, 1, 144.0, 136.8, 129.6, 10.0, 50.0, 1),
    (14, 1, 1, 0, 65.0, NULL, NULL, 0.0, 0.0, 1),
    (14, 1, 1, 1, 65.0, NULL, NULL, 0.0, 0.0, 1),
    (15, 1, 1, 0, 35.0, 33.25, 31.5, 10.0, 50.0, 1),
    (15, 1, 1, 1, 35.0, 33.25, 31.5, 10.0, 50.0, 1),
    (15, 2, 1, 0, 420.0, 399.0, 378.0, 10.0, 50.0, 1),
    (15, 2, 1, 1, 420.0, 399.0, 378.0, 10.0, 50.0, 1),
    (16, 1, 1, 0, 110.0, 104.5, 99.0, 10.0, 50.0, 1),
    (16, 1, 1, 1, 110.0, 104.5, 99.0, 10.0, 50.0, 1),
    (17, 1, 1, 0, 850.0, NULL, NULL, 0.0, 0.0, 1),
    (17, 1, 1, 1, 850.0, NULL, NULL, 0.0, 0.0, 1),
    (18, 1, 1, 0, 299.0, 284.05, 269.1, 10.0, 50.0, 1),
    (18, 1, 1, 1, 299.0, 284.05, 269.1, 10.0, 50.0, 1),
    (19, 1, 1, 0, 25.0, 23.75, 22.5, 10.0, 50.0, 1),
    (19, 1, 1, 1, 25.0, 23.75, 22.5, 10.0, 50.0, 1),
    (19, 2, 1, 0, 300.0, 285.0, 270.0, 10.0, 50.0, 1),
    (19, 2, 1, 1, 300.0, 285.0, 270.0, 10.0, 50.0, 1),
    (20, 1, 1, 0, 650.0, 617.5, 585.0, 10.0, 50.0, 1),
    (20, 1, 1, 1, 650.0, 617.5, 585.0, 10.0, 50.0, 1),
    (21, 1, 1, 0, 95.0, 90.25, 85.5, 10.0, 50.0, 1),
    (21, 1, 1, 1, 95.0, 90.25, 85.5, 10.0, 50.0, 1),
    (22, 1, 1, 0, 95.0, 90.25, 85.5, 10.0, 50.0, 1),
    (22, 1, 1, 1, 95.0, 90.25, 85.5, 10.0, 50.0, 1),
    (23, 1, 1, 0, 120.0, 114.0, 108.0, 10.0, 50.0, 1),
    (23, 1, 1, 1, 120.0, 114.0, 108.0, 10.0, 50.0, 1),
    (24, 1, 1, 0, 30.0, 28.5, 27.0, 10.0, 50.0, 1),
    (24, 1, 1, 1, 30.0, 28.5, 27.0, 10.0, 50.0, 1),
    (24, 2, 1, 0, 360.0, 342.0, 324.0, 10.0, 50.0, 1),
    (24, 2, 1, 1, 360.0, 342.0, 324.0, 10.0, 50.0, 1),
    (25, 8, 1, 0, 20.0, 19.0, 18.0, 10.0, 50.0, 1),
    (25, 8, 1, 1, 20.0, 19.0, 18.0, 10.0, 50.0, 1),
    (25, 9, 1, 0, 1000.0, 950.0, 900.0, 10.0, 50.0, 1),
    (25, 9, 1, 1, 1000.0, 950.0, 900.0, 10.0, 50.0, 1),
    (26, 1, 1, 0, 320.0, 304.0, 288.0, 10.0, 50.0, 1),
    (26, 1, 1, 1, 320.0, 304.0, 288.0, 10.0, 50.0, 1),
    (27, 1, 1, 0, 70.0, 66.5, 63.0, 10.0, 50.0, 1),
    (27, 1, 1, 1, 70.0, 66.5, 63.0, 10.0, 50.0, 1),
    (28, 1, 1, 0, 225.0, 213.75, 202.5, 10.0, 50.0, 1),
    (28, 1, 1, 1, 225.0, 213.75, 202.5, 10.0, 50.0, 1),
    (29, 1, 1, 0, 14.0, 13.3, 12.6, 10.0, 50.0, 1),
    (29, 1, 1, 1, 14.0, 13.3, 12.6, 10.0, 50.0, 1),
    (30, 1, 1, 0, 0.0, NULL, NULL, 0.0, 0.0, 1),
    (30, 1, 1, 1, 0.0, NULL, NULL, 0.0, 0.0, 1),
    (31, 8, 1, 0, 24.0, 22.8, 21.6, 10.0, 50.0, 1),
    (31, 8, 1, 1, 24.0, 22.8, 21.6, 10.0, 50.0, 1),
    (31, 9, 1, 0, 1200.0, 1140.0, 1080.0, 10.0, 50.0, 1),
    (31, 9, 1, 1, 1200.0, 1140.0, 1080.0, 10.0, 50.0, 1),
    (32, 1, 1, 0, 560.0, 532.0, 504.0, 10.0, 50.0, 1),
    (32, 1, 1, 1, 560.0, 532.0, 504.0, 10.0, 50.0, 1),
    (33, 1, 1, 0, 390.0, 370.5, 351.0, 10.0, 50.0, 1),
    (33, 1, 1, 1, 390.0, 370.5, 351.0, 10.0, 50.0, 1),
    (34, 1, 1, 0, 75.0, 71.25, 67.5, 10.0, 50.0, 1),
    (34, 1, 1, 1, 75.0, 71.25, 67.5, 10.0, 50.0, 1),
    (34, 2, 1, 0, 900.0, 855.0, 810.0, 10.0, 50.0, 1),
    (34, 2, 1, 1, 900.0, 855.0, 810.0, 10.0, 50.0, 1),
    (35, 6, 1, 0, 90.0, 85.5, 81.0, 10.0, 50.0, 1),
    (35, 6, 1, 1, 90.0, 85.5, 81.0, 10.0, 50.0, 1),
    (35, 7, 1, 0, 540.0, 513.0, 486.0, 10.0, 50.0, 1),
    (35, 7, 1, 1, 540.0, 513.0, 486.0, 10.0, 50.0, 1),
    (36, 1, 1, 0, 60.0, 57.0, 54.0, 10.0, 50.0, 1),
    (36, 1, 1, 1, 60.0, 57.0, 54.0, 10.0, 50.0, 1),
    (37, 1, 1, 0, 195.0, 185.25, 175.5, 10.0, 50.0, 1),
    (37, 1, 1, 1, 195.0, 185.25, 175.5, 10.0, 50.0, 1),
    (38, 1, 1, 0, 990.0, 940.5, 891.0, 10.0, 50.0, 1),
    (38, 1, 1, 1, 990.0, 940.5, 891.0, 10.0, 50.0, 1),
    (39, 1, 1, 0, 240.0, 228.0, 216.0, 10.0, 50.0, 1),
    (39, 1, 1, 1, 240.0, 228.0, 216.0, 10.0, 50.0, 1),
    (40, 1, 1, 0, 80.0, 76.0, 72.0, 10.0, 50.0, 1),
    (40, 1, 1, 1, 80.0, 76.0, 72.0, 10.0, 50.0, 1),
    (40, 2, 1, 0, 960.0, 912.0, 864.0, 10.0, 50.0, 1),
    (40, 2, 1, 1, 960.0, 912.0, 864.0, 10.0, 50.0, 1),
    (17, 1, 2, 0, 55.0, 52.25, NULL, 5.0, 0.0, 1),
    (17, 1, 2, 1, 55.0, 52.25, NULL, 5.0, 0.0, 1),
    (18, 1, 2, 0, 19.5, 18.52, NULL, 5.0, 0.0, 1),
    (18, 1, 2, 1, 19.5, 18.52, NULL, 5.0, 0.0, 1),
    (20, 1, 2, 0, 42.0, 39.9, NULL, 5.0, 0.0, 1),
    (20, 1, 2, 1, 42.0, 39.9, NULL, 5.0, 0.0, 1);

-- Stock places: godown 1 (shop 1's department) is the default godown with location 1;
-- godown 2 belongs to the parent department, godown 3 to shop 2's department.

INSERT INTO aGodown (GodownId, GodownName, DepartmentId) VALUES
    (1, 'Main Godown', 2),
    (2, 'Central Warehouse', 1),
    (3, 'Harbour Store', 3);

INSERT INTO loiLocation (lLocationId, lLocationName, lGodownId) VALUES
    (1, 'Rack A', 1),
    (2, 'Rack B', 1),
    (3, 'Bay 1', 2),
    (4, 'Shelf 1', 3);

INSERT INTO aShipment (sShipmentId, sShipmentNo) VALUES
    (1, 'SH-0001'),
    (2, 'SH-0002');

INSERT INTO losLocation (lShopId, lLocationId, lLocationName) VALUES
    (1, 1, 'Front Store'),
    (1, 2, 'Back Store'),
    (2, 1, 'Store Room');

INSERT INTO aGodownStock (stItemId, stGodownId, stLocationId, stShipmentId, stQuantity, stItemCost) VALUES
    (1, 1, 1, 1, 110.0, 18.0),
    (2, 1, 1, 1, 120.0, 12.0),
    (3, 1, 1, 1, 130.0, 9.0),
    (3, 1, 2, 1, 40.0, 9.0),
    (4, 1, 1, 1, 140.0, 14.0),
    (4, 1, 1, 2, 25.0, 14.0),
    (5, 1, 1, 1, 150.0, 6.0),
    (5, 2, 3, 1, 500.0, 6.0),
    (6, 1, 1, 1, 160.0, 11.0),
    (6, 1, 2, 1, 40.0, 11.0),
    (7, 1, 1, 1, 170.0, 22.0),
    (8, 1, 1, 1, 180.0, 17.0),
    (8, 1, 1, 2, 25.0, 17.0),
    (9, 1, 1, 1, 190.0, 3.0),
    (9, 1, 2, 1, 40.0, 3.0),
    (10, 1, 1, 1, 200.0, 8.0),
    (10, 2, 3, 1, 500.0, 8.0),
    (11, 1, 1, 1, 210.0, 3.5),
    (12, 1, 1, 1, 220.0, 16.0),
    (12, 1, 2, 1, 40.0, 16.0),
    (12, 1, 1, 2, 25.0, 16.0),
    (13, 1, 1, 1, 230.0, 4.0),
    (14, 1, 1, 1, 240.0, 45.0),
    (15, 1, 1, 1, 250.0, 20.0),
    (15, 1, 2, 1, 40.0, 20.0),
    (15, 2, 3, 1, 500.0, 20.0),
    (16, 1, 1, 1, 260.0, 65.0),
    (16, 1, 1, 2, 25.0, 65.0),
    (17, 1, 1, 1, 270.0, 520.0),
    (18, 1, 1, 1, 280.0, 180.0),
    (18, 1, 2, 1, 40.0, 180.0),
    (19, 1, 1, 1, 290.0, 14.0),
    (20, 1, 1, 1, 300.0, 410.0),
    (20, 1, 1, 2, 25.0, 410.0),
    (20, 2, 3, 1, 500.0, 410.0),
    (21, 1, 1, 1, 310.0, 55.0),
    (21, 1, 2, 1, 40.0, 55.0),
    (22, 1, 1, 1, 320.0, 60.0),
    (23, 1, 1, 1, 330.0, 75.0),
    (24, 1, 1, 1, 340.0, 18.0),
    (24, 1, 2, 1, 40.0, 18.0),
    (24, 1, 1, 2, 25.0, 18.0),
    (25, 1, 1, 1, 350.0, 12.0),
    (25, 2, 3, 1, 500.0, 12.0),
    (26, 1, 1, 1, 360.0, 210.0),
    (28, 1, 1, 1, 380.0, 140.0),
    (28, 1, 1, 2, 25.0, 140.0),
    (29, 1, 1, 1, 390.0, 9.0),
    (30, 1, 1, 1, 400.0, 0.0),
    (30, 1, 2, 1, 40.0, 0.0),
    (30, 2, 3, 1, 500.0, 0.0),
    (31, 3, 4, 1, 91.0, 15.0),
    (32, 3, 4, 1, 92.0, 380.0),
    (33, 3, 4, 1, 93.0, 240.0),
    (34, 3, 4, 1, 94.0, 45.0),
    (35, 3, 4, 1, 95.0, 55.0),
    (36, 3, 4, 1, 96.0, 35.0),
    (37, 3, 4, 1, 97.0, 120.0),
    (38, 3, 4, 1, 98.0, 640.0),
    (39, 3, 4, 1, 99.0, 150.0),
    (40, 3, 4, 1, 100.0, 48.0);

-- Item 26's stock in the main godown is all issued to other documents.

INSERT INTO aPendingIssue (piIssueId, piItemId, piGodownId, piLocationId, piQuantity) VALUES
    (1, 26, 1, 1, 360.0),
    (2, 15, 1, 1, 20.0);

INSERT INTO mosShopStock (ShopId, shipmentid, ssItemId, ssQuantity) VALUES
    (1, 1, 1, 20.0),
    (1, 1, 4, 20.0),
    (1, 1, 6, 20.0),
    (1, 1, 9, 20.0),
    (1, 1, 15, 20.0),
    (1, 1, 19, 20.0),
    (1, 2, 15, 5.0);

-- Documents -----------------------------------------------------------------------

INSERT INTO losSIQuotationHeader (ihShopId, ihInvoiceId, ihInvoiceNo, ihInvoiced, ihCreatedTime, ihPosted, ihUserId, ihModifyUserId, ihCustomerCardNo, ihSalespersonId, ihReferenceNo, ihAddress, ihInvoiceDate, ihCustomerId, ihDepartmentID, ihTransFinished, ihNoOfDetails, ihNoOfOCDetails, ihProforma, ihProformaID, ihInvoiceAmount, ihDiscount, ihDiscountAccID, ihCashInvoice, ihBankCashAccID, ihSalesAccID, ihChequeNo, ihDueDate, ihRemarks, ihFinancialID, ihCancelled, ihCancelledRemarks, ihCompanyID, ihGoodsReturned, ihDepExRate, ihExchangeRate, ihExchangeRates, ihCustomerName, updatetime, ihUsed) VALUES
    (1, 1, 'SQ1', 0, strftime('%Y-%m-%d 10:15:00', 'now', 'localtime', '-20 days'), 0, 1, NULL, '100002', 1, 'REF-1-1', 'Boat Lane 7', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-20 days'), 2, 2, 1, 3, 0, 0, NULL, 950.0, 0.0, NULL, 0, NULL, 8, '', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+10 days'), '', 2, 0, NULL, 1, 0, 1.0, 1.0, '1:-1:', 'Island Traders', NULL, 0),
    (1, 2, 'SQ2', 0, strftime('%Y-%m-%d 10:15:00', 'now', 'localtime', '-15 days'), 0, 1, NULL, '100003', 2, 'REF-1-2', 'Lagoon Island', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-15 days'), 3, 2, 0, 2, 0, 0, NULL, 152.0, 0.0, NULL, 1, 13, 6, '', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+30 days'), '', 2, 0, NULL, 1, 0, 15.4320987654321, 15.4320987654321, '1:2:-1:0.0648:', 'Blue Lagoon Resort', NULL, 0),
    (1, 3, 'SQ3', 0, strftime('%Y-%m-%d 10:15:00', 'now', 'localtime', '-10 days'), 0, 1, NULL, '100004', NULL, 'REF-1-3', 'Beach Road 3', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-10 days'), 4, 2, 0, 1, 0, 0, NULL, 288.0, 0.0, NULL, 0, NULL, 8, '', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+20 days'), '', 2, 1, 'Customer changed the order', 1, 0, 1.0, 1.0, '1:-1:', 'Coral Cafe', NULL, 0),
    (1, 4, 'SQ4', 0, strftime('%Y-%m-%d 10:15:00', 'now', 'localtime', '-8 days'), 0, 1, NULL, '100002', NULL, 'REF-1-4', 'Boat Lane 7', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-8 days'), 2, 2, 1, 3, 0, 0, NULL, 495.0, 0.0, NULL, 0, NULL, 8, '', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+22 days'), '', 2, 0, NULL, 1, 0, 1.0, 1.0, '1:-1:', 'Island Traders', NULL, 0),
    (1, 5, 'SQ5', 0, strftime('%Y-%m-%d 10:15:00', 'now', 'localtime', '-5 days'), 0, 1, NULL, '100006', NULL, 'REF-1-5', 'Quay Side 9', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-5 days'), 6, 2, 0, 1, 0, 0, NULL, 1080.0, 0.0, NULL, 0, NULL, 8, '', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+25 days'), '', 2, 0, NULL, 1, 0, 1.0, 1.0, '1:-1:', 'Harbour Hardware', NULL, 0),
    (1, 6, 'SQ6', 0, strftime('%Y-%m-%d 10:15:00', 'now', 'localtime', '-45 days'), 0, 1, NULL, '100001', NULL, 'REF-1-6', 'Counter Sales', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-45 days'), 1, 2, 1, 1, 0, 0, NULL, 60.0, 0.0, NULL, 0, NULL, 8, '', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-45 days'), '', 2, 0, NULL, 1, 0, 1.0, 1.0, '1:-1:', 'Walk-in Customer', NULL, 0),
    (1, 7, 'SQ7', 0, strftime('%Y-%m-%d 10:15:00', 'now', 'localtime', '-3 days'), 0, 1, NULL, '100002', NULL, 'REF-1-7', 'Boat Lane 7', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-3 days'), 2, 2, 1, 2, 0, 0, NULL, 190.0, 0.0, NULL, 0, NULL, 8, '', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+27 days'), 'Return after despatch of SQ1', 2, 0, NULL, 1, 0, 1.0, 1.0, '1:-1:', 'Island Traders', NULL, 0),
    (1, 8, 'SQ8', 0, strftime('%Y-%m-%d 10:15:00', 'now', 'localtime', '-1 days'), 0, 1, NULL, '100007', NULL, 'REF-1-8', 'Market Street 5', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-1 days'), 7, 2, 0, 2, 0, 1, NULL, 370.0, 0.0, NULL, 0, NULL, 8, '', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+29 days'), '', 2, 0, NULL, 1, 0, 1.0, 1.0, '1:-1:', 'Ali''s Grocery', NULL, 0),
    (2, 1, '1', 0, strftime('%Y-%m-%d 10:15:00', 'now', 'localtime', '-4 days'), 0, 5, NULL, '100005', 3, 'REF-2-1', 'Dock 2', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-4 days'), 5, 3, 1, 2, 0, 0, NULL, 1980.0, 0.0, NULL, 0, NULL, 8, '', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+26 days'), '', 2, 0, NULL, 1, 0, 1.0, 1.0, '1:-1:', 'Reef Marine Supplies', NULL, 0),
    (2, 2, '2', 0, strftime('%Y-%m-%d 10:15:00', 'now', 'localtime', '-2 days'), 0, 5, NULL, '100006', NULL, 'REF-2-2', 'Quay Side 9', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-2 days'), 6, 3, 0, 1, 0, 0, NULL, 180.0, 0.0, NULL, 1, 11, 7, '', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+13 days'), '', 2, 0, NULL, 1, 0, 1.0, 1.0, '1:-1:', 'Harbour Hardware', NULL, 0),
    (2, 3, '3', 0, strftime('%Y-%m-%d 10:15:00', 'now', 'localtime', '-20 days'), 0, 5, NULL, '100001', NULL, 'REF-2-3', 'Counter Sales', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-20 days'), 1, 3, 0, 1, 0, 0, NULL, 240.0, 0.0, NULL, 0, NULL, 8, '', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-20 days'), '', 2, 0, NULL, 1, 0, 1.0, 1.0, '1:-1:', 'Walk-in Customer', NULL, 0);

INSERT INTO losSIQuotationDetail (idShopId, idInvoiceId, idItemId, idPackingTypeId, idPUnitId, idPQuantity, idQuantity, idUnitPrice, idActualUnitPrice, idGodownId, locationid, shipmentid, reqqty, idFreeQuantity, idCostPrice, idDescription, idBlockPrice, idGuarantee, idItemTaxPercentage, idItemTaxAmount, idItemTaxCategory, idRateType, despatch) VALUES
    (1, 1, 1, 5, 2, 4.0, 20.0, 500.0, 125.0, 1, 1, 1, 0.0, 0.0, 90.0, '', 112.5, '', 6.0, 28.3019, 1, 0, 1),
    (1, 1, 4, 7, 3, 2.0, 12.0, 240.0, 120.0, 1, 1, 1, 0.0, 0.0, 84.0, '', 108.0, '', 6.0, 13.5849, 1, 0, 1),
    (1, 1, 15, 1, 1, 6.0, 6.0, 210.0, 35.0, 1, 1, 1, 0.0, 0.0, 20.0, '', 31.5, '', 12.0, 22.5, 2, 0, 1),
    (1, 2, 17, 1, 1, 2.0, 2.0, 110.0, 55.0, 1, 1, 1, 0.0, 0.0, 520.0, '', 49.5, '', 12.0, 11.7857, 2, 0, 0),
    (1, 2, 20, 1, 1, 1.0, 1.0, 42.0, 42.0, 1, 1, 1, 0.0, 0.0, 410.0, '', 37.8, '', 12.0, 4.5, 2, 0, 0),
    (1, 3, 13, 3, 1, 2.0, 48.0, 288.0, 144.0, 1, 1, 1, 0.0, 0.0, 96.0, '', 129.6, '', 6.0, 16.3019, 1, 0, 0),
    (1, 4, 6, 1, 1, 12.0, 12.0, 180.0, 15.0, 1, 1, 1, 0.0, 0.0, 11.0, '', 13.5, '', 6.0, 10.1887, 1, 0, 0),
    (1, 4, 22, 1, 1, 1.0, 1.0, 95.0, 95.0, 1, 1, 1, 0.0, 0.0, 60.0, '', 85.5, '', 0.0, 0.0, 0, 0, 0),
    (1, 4, 16, 1, 1, 2.0, 2.0, 220.0, 110.0, 1, 1, 1, 0.0, 0.0, 65.0, '', 99.0, '', 12.0, 23.5714, 2, 0, 0),
    (1, 5, 24, 2, 1, 3.0, 36.0, 1080.0, 360.0, 1, 1, 1, 0.0, 0.0, 216.0, '', 324.0, '', 12.0, 115.7143, 2, 0, 0),
    (1, 6, 10, 1, 1, 5.0, 5.0, 60.0, 12.0, 1, 1, 1, 0.0, 0.0, 8.0, '', 10.8, '', 6.0, 3.3962, 1, 0, 1),
    (1, 7, 4, 7, 3, 1.0, 1, 120.0, 120.0, 1, 1, 1, 6.0, 0.0, 84.0, NULL, NULL, NULL, NULL, NULL, NULL, 1, 0),
    (1, 7, 15, 1, 1, 2.0, 1, 70.0, 35.0, 1, 1, 1, 2.0, 0.0, 20.0, NULL, NULL, NULL, NULL, NULL, NULL, 1, 0),
    (1, 8, 8, 1, 1, 10.0, 10.0, 250.0, 25.0, 1, 1, 1, 0.0, 0.0, 17.0, '', 22.5, '', 6.0, 14.1509, 1, 0, 0),
    (1, 8, 9, 3, 1, 1.0, 24.0, 120.0, 120.0, 1, 1, 1, 0.0, 0.0, 72.0, '', 108.0, '', 6.0, 6.7925, 1, 0, 0),
    (2, 1, 31, 9, 4, 1.0, 50.0, 1200.0, 1200.0, 1, 1, 1, 0.0, 0.0, 750.0, '', 1080.0, '', 0.0, 0.0, 3, 0, 0),
    (2, 1, 33, 1, 1, 2.0, 2.0, 780.0, 390.0, 1, 1, 1, 0.0, 0.0, 240.0, '', 351.0, '', 0.0, 0.0, 3, 0, 0),
    (2, 2, 36, 1, 1, 3.0, 3.0, 180.0, 60.0, 1, 1, 1, 0.0, 0.0, 35.0, '', 54.0, '', 0.0, 0.0, 3, 0, 0),
    (2, 3, 39, 1, 1, 1.0, 1.0, 240.0, 240.0, 1, 1, 1, 0.0, 0.0, 150.0, '', 216.0, '', 0.0, 0.0, 3, 0, 0);

INSERT INTO losSpecialOC (ioShopId, ioInvoiceId, ioAccID, ioDescription, ioAmount, ioCompanyId) VALUES
    (1, 1, 14, 'Delivery to Boat Lane', 50.0, 1),
    (1, 4, 15, 'Fan installation', 75.0, 1);

INSERT INTO LosInvoiceHeader (ihShopId, ihInvoiceId, ihCancelledRemarks) VALUES
    (1, 3, 'Duplicate order');

-- Despatch of SQ1 from the main godown, with the expiry dates it issued; the return
-- SQ7 took goods back into the shop's front and back store.

INSERT INTO meiSpecialDespatchToShopHeader (dhDespatchId, dhGodownId, dhIssueNoteId, dhShopId, dhCancelled) VALUES
    (1, 1, 1, 1, 0),
    (2, 1, 6, 1, 0);

INSERT INTO loiExpiryIssueDetails (eidInterfaceId, eidTransactionId, eidGodownId, eidDetailId, eidExpiryDate, eidItemId, eidItemQty, eidPackingTypeId, eidPackingQty) VALUES
    (5009, 1, 1, 1, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+5 days'), 4, 6.0, 7, 1.0),
    (5009, 1, 1, 2, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+9 days'), 4, 6.0, 7, 1.0),
    (5009, 2, 1, 1, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+200 days'), 10, 5.0, 1, 5.0);

INSERT INTO losLocationArrivalDetails (ladInterfaceId, ladShopId, ladTransId, ladDetailId, ladLocationId, ladItemId, ladItemQty, ladPackingTypeId, ladPakingQty, ladFreeQty, ladCancel) VALUES
    (5010, 1, 7, 1, 1, 4, 6.0, 7, 1.0, 0.0, 0),
    (5010, 1, 7, 2, 2, 15, 2.0, 1, 2.0, 0.0, 0);

INSERT INTO losExpiryArrivalDetails (eadInterfaceId, eadShopId, eadTransactionId, eadDetailId, eadExpiryDate, eadItemId, eadItemQty, eadPackingTypeId, eadPackingQty, eadFreeQty) VALUES
    (5010, 1, 7, 1, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+5 days'), 4, 6.0, 7, 1.0, 0.0);

INSERT INTO mosStockPosting (spShopId, spInvoiceId, spPostedTime) VALUES
    (1, 7, strftime('%Y-%m-%d 16:00:00', 'now', 'localtime', '-3 days'));

-- Screen metadata: the editor's item list (32 columns) and the register's titles ----

INSERT INTO aListViewHeader (lvwId, lvwTransName, lvwName, lvwModuleName) VALUES
    (1, 'FRMINV', 'LVWBILLITEMS', 'SPECIALINVOICE');

INSERT INTO aListViewDetails (lvwdId, lvwColId, lvwdColWidth, lvwdColAlign) VALUES
    (1, 1, 500, 0),
    (1, 2, 1300, 0),
    (1, 3, 2800, 0),
    (1, 4, 1100, 0),
    (1, 5, 900, 0),
    (1, 6, 900, 1),
    (1, 7, 1000, 0),
    (1, 8, 1000, 1),
    (1, 9, 1100, 1),
    (1, 10, 1300, 1),
    (1, 11, 0, 0),
    (1, 12, 0, 0),
    (1, 13, 0, 0),
    (1, 14, 0, 0),
    (1, 15, 0, 0),
    (1, 16, 0, 0),
    (1, 17, 1500, 0),
    (1, 18, 0, 0),
    (1, 19, 0, 0),
    (1, 20, 1000, 1),
    (1, 21, 1000, 1),
    (1, 22, 1200, 0),
    (1, 23, 0, 0),
    (1, 24, 800, 1),
    (1, 25, 700, 1),
    (1, 26, 0, 0),
    (1, 27, 900, 1),
    (1, 28, 0, 0),
    (1, 29, 0, 0),
    (1, 30, 0, 0),
    (1, 31, 0, 0),
    (1, 32, 0, 0);

INSERT INTO aTables (TableId, TableName) VALUES
    (1, 'losSIQuotationHeader');

INSERT INTO aTableColumns (TableId, ColumnOrder, ColumnHeader, ColumnName) VALUES
    (1, 1, 'Quotation Id', 'ihInvoiceId'),
    (1, 2, 'Quotation No', 'ihInvoiceNo'),
    (1, 3, 'Quotation date', 'ihInvoiceDate'),
    (1, 4, 'Customer', 'ihCustomerName'),
    (1, 5, 'Amount', 'ihInvoiceAmount'),
    (1, 6, 'Cancelled', 'ihCancelled'),
    (1, 7, 'Finished', 'ihTransFinished');

INSERT INTO sysFormColor (fcFormName, fcBackColor, fcForeColor) VALUES
    ('*', 15786192, 0);
