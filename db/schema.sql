-- Shop database of the quotation / special-invoice component (SQLite).
-- Texts compare without regard to letter case, as the shop's SQL Server collation did.
-- Dates are TEXT 'yyyy-mm-dd HH:MM:SS' in columns declared DATETIME.

PRAGMA foreign_keys = OFF;

-- Documents of the component ------------------------------------------------

CREATE TABLE losSIQuotationHeader (
    ihShopId            INTEGER NOT NULL,
    ihInvoiceId         INTEGER NOT NULL,
    ihInvoiceNo         VARCHAR(20) COLLATE NOCASE,
    ihInvoiced          BIT DEFAULT 0,
    ihCreatedTime       DATETIME,
    ihPosted            BIT DEFAULT 0,
    ihUserId            INTEGER,
    ihModifyUserId      INTEGER,
    ihCustomerCardNo    VARCHAR(30) COLLATE NOCASE,
    ihSalespersonId     INTEGER,
    ihReferenceNo       VARCHAR(50) COLLATE NOCASE,
    ihAddress           VARCHAR(250) COLLATE NOCASE,
    ihInvoiceDate       DATETIME,
    ihCustomerId        INTEGER,
    ihDepartmentID      INTEGER,
    ihTransFinished     BIT DEFAULT 0,
    ihNoOfDetails       INTEGER DEFAULT 0,
    ihNoOfOCDetails     INTEGER DEFAULT 0,
    ihProforma          BIT DEFAULT 0,
    ihProformaID        INTEGER,
    ihInvoiceAmount     DECIMAL(18,4) DEFAULT 0,
    ihDiscount          DECIMAL(18,4) DEFAULT 0,
    ihDiscountAccID     INTEGER,
    ihCashInvoice       BIT DEFAULT 0,
    ihBankCashAccID     INTEGER,
    ihSalesAccID        INTEGER,
    ihChequeNo          VARCHAR(30) COLLATE NOCASE,
    ihDueDate           DATETIME,
    ihRemarks           VARCHAR(250) COLLATE NOCASE,
    ihFinancialID       INTEGER,
    ihCancelled         BIT DEFAULT 0,
    ihCancelledRemarks  VARCHAR(250) COLLATE NOCASE,
    ihCompanyID         INTEGER DEFAULT 1,
    ihGoodsReturned     BIT DEFAULT 0,
    ihDepExRate         DECIMAL(18,6) DEFAULT 1,
    ihExchangeRate      DECIMAL(18,6) DEFAULT 1,
    ihExchangeRates     VARCHAR(500) COLLATE NOCASE,
    ihCustomerName      VARCHAR(100) COLLATE NOCASE,
    updatetime          DATETIME,
    ihUsed              BIT DEFAULT 0,
    PRIMARY KEY (ihShopId, ihInvoiceId)
);
CREATE INDEX ixHeaderShopDate ON losSIQuotationHeader (ihShopId, ihInvoiceDate);
-- A document number is the shop's own: no fault anywhere may store it twice.
CREATE UNIQUE INDEX ixHeaderShopNo ON losSIQuotationHeader (ihShopId, ihInvoiceNo);
CREATE INDEX ixHeaderCustomer ON losSIQuotationHeader (ihCustomerId);

CREATE TABLE losSIQuotationDetail (
    idDetailId          INTEGER PRIMARY KEY AUTOINCREMENT,
    idShopId            INTEGER NOT NULL,
    idInvoiceId         INTEGER NOT NULL,
    idItemId            INTEGER,
    idPackingTypeId     INTEGER,
    idPUnitId           INTEGER,
    idPQuantity         DECIMAL(18,3) DEFAULT 0,
    idQuantity          DECIMAL(18,3) DEFAULT 0,
    idUnitPrice         DECIMAL(18,4) DEFAULT 0,
    idActualUnitPrice   DECIMAL(18,4) DEFAULT 0,
    idGodownId          INTEGER,
    locationid          INTEGER DEFAULT 1,
    shipmentid          INTEGER DEFAULT 1,
    reqqty              DECIMAL(18,3) DEFAULT 0,
    idFreeQuantity      DECIMAL(18,3) DEFAULT 0,
    idCostPrice         DECIMAL(18,4) DEFAULT 0,
    idDescription       VARCHAR(250) COLLATE NOCASE,
    idBlockPrice        DECIMAL(18,4),
    idGuarantee         VARCHAR(250) COLLATE NOCASE,
    idItemTaxPercentage DECIMAL(9,4),
    idItemTaxAmount     DECIMAL(18,4),
    idItemTaxCategory   INTEGER,
    idRateType          INTEGER NOT NULL DEFAULT 0,
    despatch            BIT NOT NULL DEFAULT 0
);
CREATE INDEX ixDetailDocument ON losSIQuotationDetail (idInvoiceId, idShopId, idRateType);
CREATE INDEX ixDetailItem ON losSIQuotationDetail (idItemId);

CREATE TABLE losSpecialOC (
    ioShopId            INTEGER NOT NULL,
    ioInvoiceId         INTEGER NOT NULL,
    ioAccID             INTEGER NOT NULL,
    ioDescription       VARCHAR(100) COLLATE NOCASE,
    ioAmount            DECIMAL(18,4) DEFAULT 0,
    ioCompanyId         INTEGER,
    PRIMARY KEY (ioShopId, ioInvoiceId, ioAccID)
);

-- Every text bill sent to a printer, as sent (its bytes in hex), so that it can be sent again.
-- One row per print; a reprint is a row of its own.
CREATE TABLE siqBillArchive (
    baShopId            INTEGER NOT NULL,
    baInvoiceId         INTEGER NOT NULL,
    baPrintNo           INTEGER NOT NULL,
    baPort              VARCHAR(250),
    baPrintedAt         DATETIME,
    baUserId            INTEGER,
    baReprint           BIT DEFAULT 0,
    baBill              TEXT NOT NULL,
    PRIMARY KEY (baShopId, baInvoiceId, baPrintNo)
);

-- Return movements and despatch ---------------------------------------------

CREATE TABLE losLocationArrivalDetails (
    ladInterfaceId      INTEGER NOT NULL,
    ladShopId           INTEGER NOT NULL,
    ladTransId          INTEGER NOT NULL,
    ladDetailId         SMALLINT NOT NULL,
    ladLocationId       INTEGER,
    ladItemId           INTEGER,
    ladItemQty          DECIMAL(18,3) DEFAULT 0,
    ladPackingTypeId    INTEGER,
    ladPakingQty        DECIMAL(18,3) DEFAULT 0,
    ladFreeQty          DECIMAL(18,3) DEFAULT 0,
    ladCancel           BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (ladInterfaceId, ladShopId, ladTransId, ladDetailId)
);

CREATE TABLE losExpiryArrivalDetails (
    eadInterfaceId      INTEGER NOT NULL,
    eadShopId           INTEGER NOT NULL,
    eadTransactionId    INTEGER NOT NULL,
    eadDetailId         SMALLINT NOT NULL,
    eadExpiryDate       DATETIME,
    eadItemId           INTEGER,
    eadItemQty          DECIMAL(18,3) DEFAULT 0,
    eadPackingTypeId    INTEGER,
    eadPackingQty       DECIMAL(18,3) DEFAULT 0,
    eadFreeQty          DECIMAL(18,3) DEFAULT 0,
    PRIMARY KEY (eadInterfaceId, eadShopId, eadTransactionId, eadDetailId)
);

CREATE TABLE loiExpiryIssueDetails (
    eidInterfaceId      INTEGER NOT NULL,
    eidTransactionId    INTEGER NOT NULL,
    eidGodownId         INTEGER NOT NULL,
    eidDetailId         INTEGER NOT NULL,
    eidExpiryDate       DATETIME,
    eidItemId           INTEGER,
    eidItemQty          DECIMAL(18,3) DEFAULT 0,
    eidPackingTypeId    INTEGER,
    eidPackingQty       DECIMAL(18,3) DEFAULT 0,
    PRIMARY KEY (eidInterfaceId, eidTransactionId, eidGodownId, eidDetailId)
);

CREATE TABLE meiSpecialDespatchToShopHeader (
    dhDespatchId        INTEGER PRIMARY KEY,
    dhGodownId          INTEGER,
    dhIssueNoteId       INTEGER,
    dhShopId            INTEGER,
    dhCancelled         BIT NOT NULL DEFAULT 0
);
CREATE INDEX ixDespatchIssue ON meiSpecialDespatchToShopHeader (dhShopId, dhIssueNoteId);

-- Shop stock: what the shop holds per item and shipment.
CREATE TABLE mosShopStock (
    ShopId              INTEGER NOT NULL,
    shipmentid          INTEGER NOT NULL,
    ssItemId            INTEGER NOT NULL,
    ssQuantity          DECIMAL(18,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (ShopId, ssItemId, shipmentid)
);

-- Documents whose returned goods went back into the shop stock (posted once).
CREATE TABLE mosStockPosting (
    spShopId            INTEGER NOT NULL,
    spInvoiceId         INTEGER NOT NULL,
    spPostedTime        DATETIME,
    PRIMARY KEY (spShopId, spInvoiceId)
);

-- Items, units, packings -----------------------------------------------------

CREATE TABLE aItem (
    ItemId              INTEGER PRIMARY KEY,
    ItemCode            VARCHAR(30) COLLATE NOCASE,
    ItemDescription     VARCHAR(100) COLLATE NOCASE,
    TaxCategoryId       INTEGER,
    ItemCategoryID      INTEGER,
    ExpiryNoOfDays      INTEGER,
    Brand               VARCHAR(50) COLLATE NOCASE,
    ModelNo             VARCHAR(50) COLLATE NOCASE,
    Part_Code           VARCHAR(50) COLLATE NOCASE,
    ItemType            VARCHAR(1) COLLATE NOCASE,
    Active              BIT NOT NULL DEFAULT 1,
    UnitsId             INTEGER,
    ItemRate            DECIMAL(18,4) DEFAULT 0,
    LimitToBeEligibleForFree DECIMAL(18,3),
    FreeNos             DECIMAL(18,3)
);
CREATE INDEX ixItemCode ON aItem (ItemCode);
CREATE INDEX ixItemDescription ON aItem (ItemDescription);

CREATE TABLE aItemCategory (
    ItemCategoryID      INTEGER PRIMARY KEY,
    CategoryName        VARCHAR(50) COLLATE NOCASE,
    TaxCategoryId       INTEGER
);

CREATE TABLE aTaxCategoryMaster (
    TaxId               INTEGER PRIMARY KEY,
    TaxName             VARCHAR(50) COLLATE NOCASE,
    TaxPercentage       DECIMAL(9,4)
);

CREATE TABLE aUnit (
    UnitId              INTEGER PRIMARY KEY,
    UnitName            VARCHAR(50) COLLATE NOCASE,
    UnitCode            VARCHAR(10) COLLATE NOCASE,
    Counts              DECIMAL(18,3) DEFAULT 1
);

CREATE TABLE aPackingType (
    PackingTypeId       INTEGER PRIMARY KEY,
    PackingTypeName     VARCHAR(50) COLLATE NOCASE,
    PackingTypeCode     VARCHAR(10) COLLATE NOCASE
);

CREATE TABLE aItemPackingDetail (
    ItemId              INTEGER NOT NULL,
    PackingTypeId       INTEGER NOT NULL,
    PackingBarcode      VARCHAR(30) COLLATE NOCASE UNIQUE,
    Active              BIT NOT NULL DEFAULT 1,
    PackingSlNo         INTEGER,
    PRIMARY KEY (ItemId, PackingTypeId)
);

CREATE TABLE aPackingTypeCapacityDetail (
    PackingTypeId       INTEGER NOT NULL,
    UnitsId             INTEGER NOT NULL,
    Quantity            DECIMAL(18,3),
    PRIMARY KEY (PackingTypeId, UnitsId)
);

CREATE TABLE aShopItemDetail (
    ShopId              INTEGER NOT NULL,
    ItemId              INTEGER NOT NULL,
    ShortcutNo          INTEGER,
    PRIMARY KEY (ShopId, ItemId)
);
CREATE INDEX ixShopItemShortcut ON aShopItemDetail (ShopId, ShortcutNo);

CREATE TABLE losNonRestrictedItems (
    norShopId           INTEGER NOT NULL,
    norType             VARCHAR(1) COLLATE NOCASE NOT NULL,
    norItemId           INTEGER NOT NULL,
    PRIMARY KEY (norShopId, norType, norItemId)
);

-- Selling prices per item, packing, currency and cash (1) or credit (0) sale.
CREATE TABLE aItemPrice (
    ipItemId            INTEGER NOT NULL,
    ipPackingTypeId     INTEGER NOT NULL,
    ipCurrencyId        INTEGER NOT NULL,
    ipCash              BIT NOT NULL,
    ipSP                DECIMAL(18,4),
    ipWP                DECIMAL(18,4),
    ipDP                DECIMAL(18,4),
    ipWPQty             DECIMAL(18,3) DEFAULT 0,
    ipDPQty             DECIMAL(18,3) DEFAULT 0,
    ipForSales          BIT NOT NULL DEFAULT 1,
    PRIMARY KEY (ipItemId, ipPackingTypeId, ipCurrencyId, ipCash)
);

-- Stock places ---------------------------------------------------------------

CREATE TABLE aGodown (
    GodownId            INTEGER PRIMARY KEY,
    GodownName          VARCHAR(50) COLLATE NOCASE,
    DepartmentId        INTEGER
);

CREATE TABLE aShipment (
    sShipmentId         INTEGER PRIMARY KEY,
    sShipmentNo         VARCHAR(30) COLLATE NOCASE
);

CREATE TABLE loiLocation (
    lLocationId         INTEGER PRIMARY KEY,
    lLocationName       VARCHAR(50) COLLATE NOCASE,
    lGodownId           INTEGER
);

CREATE TABLE losLocation (
    lShopId             INTEGER NOT NULL,
    lLocationId         INTEGER NOT NULL,
    lLocationName       VARCHAR(50) COLLATE NOCASE,
    PRIMARY KEY (lShopId, lLocationId)
);

-- Godown stock on hand per item, godown, location and shipment.
CREATE TABLE aGodownStock (
    stItemId            INTEGER NOT NULL,
    stGodownId          INTEGER NOT NULL,
    stLocationId        INTEGER NOT NULL,
    stShipmentId        INTEGER NOT NULL,
    stQuantity          DECIMAL(18,3) NOT NULL DEFAULT 0,
    stItemCost          DECIMAL(18,4) DEFAULT 0,
    PRIMARY KEY (stItemId, stGodownId, stLocationId, stShipmentId)
);

-- Goods issued from a godown by other documents and not yet out of stock.
CREATE TABLE aPendingIssue (
    piIssueId           INTEGER PRIMARY KEY,
    piItemId            INTEGER NOT NULL,
    piGodownId          INTEGER NOT NULL,
    piLocationId        INTEGER NOT NULL,
    piQuantity          DECIMAL(18,3) NOT NULL DEFAULT 0
);
CREATE INDEX ixPendingIssueItem ON aPendingIssue (piItemId, piGodownId, piLocationId);

-- Day closes of the shops.
CREATE TABLE aDayClose (
    dcShopId            INTEGER NOT NULL,
    dcCloseDate         DATETIME NOT NULL,
    PRIMARY KEY (dcShopId, dcCloseDate)
);

-- Parties, accounts, currencies, geography ----------------------------------

CREATE TABLE aCustomerMaster (
    CustomerID          INTEGER PRIMARY KEY,
    CompanyId           INTEGER,
    CurrencyID          INTEGER,
    CustomerName        VARCHAR(100) COLLATE NOCASE,
    Address1            VARCHAR(100) COLLATE NOCASE,
    Address2            VARCHAR(100) COLLATE NOCASE,
    Address3            VARCHAR(100) COLLATE NOCASE,
    CityId              INTEGER,
    CountryId           INTEGER,
    CustomerCardNo      VARCHAR(30) COLLATE NOCASE,
    CreditLimit         DECIMAL(18,4)
);
CREATE INDEX ixCustomerCard ON aCustomerMaster (CustomerCardNo);

CREATE TABLE aShopCustomerDetails (
    ShopId              INTEGER NOT NULL,
    CustomerID          INTEGER NOT NULL,
    DuePeriod           INTEGER DEFAULT 0,
    CustDiscPerc        DECIMAL(9,4),
    PRIMARY KEY (ShopId, CustomerID)
);

CREATE TABLE aVendorMaster (
    VendorID            INTEGER PRIMARY KEY,
    CompanyID           INTEGER,
    CurrencyID          INTEGER,
    VendorName          VARCHAR(100) COLLATE NOCASE
);

CREATE TABLE aAccountMaster (
    AccountID           INTEGER PRIMARY KEY,
    CompanyID           INTEGER,
    CurrencyID          INTEGER,
    AccountCode         VARCHAR(30) COLLATE NOCASE,
    AccountDesc         VARCHAR(100) COLLATE NOCASE,
    GroupID             INTEGER,
    ControlledAccount   INTEGER
);

CREATE TABLE aGroupMaster (
    GroupID             INTEGER PRIMARY KEY,
    GroupName           VARCHAR(50) COLLATE NOCASE,
    AccountType         VARCHAR(1) COLLATE NOCASE
);

CREATE TABLE aShopCashAccountDetails (
    ShopId              INTEGER NOT NULL,
    CashAccountID       INTEGER NOT NULL,
    PRIMARY KEY (ShopId, CashAccountID)
);

CREATE TABLE aSalespersonMaster (
    SperId              INTEGER PRIMARY KEY,
    SperName            VARCHAR(100) COLLATE NOCASE
);

CREATE TABLE aShopSalespersonDetails (
    SperShopId          INTEGER NOT NULL,
    SperID              INTEGER NOT NULL,
    PRIMARY KEY (SperShopId, SperID)
);

CREATE TABLE aCurrencyMaster (
    CurrencyID          INTEGER PRIMARY KEY,
    CurrencyName        VARCHAR(50) COLLATE NOCASE,
    Symbol              VARCHAR(10) COLLATE NOCASE
);

CREATE TABLE ExchangeRate (
    ExchangeID          INTEGER PRIMARY KEY,
    CompanyID           INTEGER,
    ExchangeDate        DATETIME
);

CREATE TABLE ExchangeRateDetail (
    ExchangeID          INTEGER NOT NULL,
    CompanyID           INTEGER NOT NULL,
    CurrencyID          INTEGER NOT NULL,
    SellingRate         DECIMAL(18,6),
    PRIMARY KEY (ExchangeID, CurrencyID)
);
CREATE UNIQUE INDEX ixRateCompanyCurrency ON ExchangeRateDetail (CompanyID, CurrencyID);

CREATE TABLE aCompanyMaster (
    CompanyID           INTEGER PRIMARY KEY,
    CurrencyID          INTEGER,
    Name                VARCHAR(100) COLLATE NOCASE,
    Address1            VARCHAR(100) COLLATE NOCASE,
    Address2            VARCHAR(100) COLLATE NOCASE,
    Address3            VARCHAR(100) COLLATE NOCASE
);

CREATE TABLE aDepartmentMaster (
    DepartmentID        INTEGER PRIMARY KEY,
    CompanyID           INTEGER,
    DepartmentName      VARCHAR(50) COLLATE NOCASE,
    DepCurrencyId       INTEGER,
    ParentDepID         INTEGER
);

CREATE TABLE aCity (
    CityId              INTEGER PRIMARY KEY,
    CityName            VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE aCountryMaster (
    CountryId           INTEGER PRIMARY KEY,
    CountryName         VARCHAR(50) COLLATE NOCASE
);

-- Shop, company and settings -------------------------------------------------

CREATE TABLE aShops (
    ShopId              INTEGER PRIMARY KEY,
    CompanyId           INTEGER,
    DepartmentID        INTEGER,
    ActivateGST         BIT DEFAULT 0,
    FutureInt           INTEGER DEFAULT 0,
    FutureVarchar       VARCHAR(50) COLLATE NOCASE,
    LocationArrangement BIT DEFAULT 0,
    ShopSalesAccountId  INTEGER,
    DiffInCashBoxAcc    INTEGER,
    ShopGoodsReturnNoteAccId INTEGER,
    DefaultCashAccountID INTEGER,
    WholesaleAllowed    BIT DEFAULT 0,
    RateEditingOnDirectCashInv BIT DEFAULT 0,
    RateEditingOnDirectCreditInv BIT DEFAULT 0,
    TruncateCheck       BIT DEFAULT 0,
    ShowCostPriceInSales BIT DEFAULT 0,
    MaxDiscountPercent  DECIMAL(9,4),
    MiscSettings13      VARCHAR(50) COLLATE NOCASE,
    RevisedCostPricePercent DECIMAL(9,4) DEFAULT 0,
    AllowBlockPrice     BIT DEFAULT 0,
    ShopName            VARCHAR(100) COLLATE NOCASE,
    Address             VARCHAR(250) COLLATE NOCASE,
    CityId              INTEGER,
    CountryId           INTEGER,
    TelephoneNo         VARCHAR(30) COLLATE NOCASE,
    FaxNo               VARCHAR(30) COLLATE NOCASE
);

CREATE TABLE aPackageSettings (
    CompanyId           INTEGER PRIMARY KEY,
    EnableGST           BIT DEFAULT 0,
    Alias               BIT DEFAULT 0,
    SPCheck             BIT DEFAULT 0,
    InventoryID         INTEGER,
    StockTransferControlAcc INTEGER,
    ProfitTransferControlAcc INTEGER,
    CompProfitShareAcc  INTEGER,
    CompanyDepartment   INTEGER,
    CostOfGoodsId       INTEGER,
    AllowItemCodeDuplication BIT DEFAULT 0
);

CREATE TABLE aSettings (
    CompanyID           INTEGER PRIMARY KEY,
    CashGroupID         INTEGER,
    BankGroupID         INTEGER,
    SalesGroupID        INTEGER,
    PurchaseGroupID     INTEGER
);

CREATE TABLE losSettings (
    ShopId              INTEGER PRIMARY KEY,
    sNoOfBackDays       INTEGER DEFAULT 0,
    DefaultFetch        VARCHAR(30) COLLATE NOCASE,
    sGoodsReturnPeriod  INTEGER DEFAULT 0
);

CREATE TABLE aAlias (
    AliasId             INTEGER PRIMARY KEY,
    Alias               VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE aPrefix (
    ShopId              INTEGER NOT NULL,
    InterfaceID         INTEGER NOT NULL,
    FinancialId         INTEGER NOT NULL,
    Prefix              VARCHAR(10) COLLATE NOCASE,
    PRIMARY KEY (ShopId, InterfaceID, FinancialId)
);

CREATE TABLE aFinancialYear (
    FinancialId         INTEGER PRIMARY KEY,
    CurFinancialYear    BIT DEFAULT 0,
    CompanyId           INTEGER,
    StartDate           DATETIME,
    EndDate             DATETIME
);

CREATE TABLE aShopPrintMessages (
    ShopId              INTEGER NOT NULL,
    TransType           VARCHAR(10) COLLATE NOCASE NOT NULL,
    MessageId           INTEGER NOT NULL,
    Message             VARCHAR(250) COLLATE NOCASE,
    Allignment          VARCHAR(1),
    PRIMARY KEY (ShopId, TransType, MessageId)
);

-- Users and screen metadata --------------------------------------------------

CREATE TABLE loUsers (
    ShopId              INTEGER NOT NULL,
    UserId              INTEGER NOT NULL,
    UserName            VARCHAR(50) COLLATE NOCASE,
    PRIMARY KEY (ShopId, UserId)
);
CREATE INDEX ixUsersUser ON loUsers (UserId);

CREATE TABLE loUserRights (
    UserId              INTEGER NOT NULL,
    InterfaceId         INTEGER NOT NULL,
    FunctionRights      VARCHAR(20) COLLATE NOCASE,
    PRIMARY KEY (UserId, InterfaceId)
);

CREATE TABLE aListViewHeader (
    lvwId               INTEGER PRIMARY KEY,
    lvwTransName        VARCHAR(50) COLLATE NOCASE,
    lvwName             VARCHAR(50) COLLATE NOCASE,
    lvwModuleName       VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE aListViewDetails (
    lvwdId              INTEGER NOT NULL,
    lvwColId            INTEGER NOT NULL,
    lvwdColWidth        INTEGER,
    lvwdColAlign        INTEGER,
    PRIMARY KEY (lvwdId, lvwColId)
);

CREATE TABLE aTables (
    TableId             INTEGER PRIMARY KEY,
    TableName           VARCHAR(50) COLLATE NOCASE
);

-- Rows come back in (TableId, ColumnOrder) order: the register reads them unsorted.
CREATE TABLE aTableColumns (
    TableId             INTEGER NOT NULL,
    ColumnOrder         INTEGER NOT NULL,
    ColumnHeader        VARCHAR(50) COLLATE NOCASE,
    ColumnName          VARCHAR(50) COLLATE NOCASE,
    PRIMARY KEY (TableId, ColumnOrder)
) WITHOUT ROWID;

CREATE TABLE LosInvoiceHeader (
    ihShopId            INTEGER NOT NULL,
    ihInvoiceId         INTEGER NOT NULL,
    ihCancelledRemarks  VARCHAR(250) COLLATE NOCASE,
    PRIMARY KEY (ihShopId, ihInvoiceId)
);

-- A save's key, written in the save's own transaction: a till that lost the answer to its
-- COMMIT finds its key here when OK is pressed again and does not store the document twice.
CREATE TABLE losSaveKey (
    skShopId            INTEGER NOT NULL,
    skKey               VARCHAR(32) NOT NULL,
    skInvoiceId         INTEGER NOT NULL,
    skSavedTime         DATETIME,
    PRIMARY KEY (skShopId, skKey)
);

-- Suite components: error log, user audit, form colours, grid column widths ---

CREATE TABLE sysErrorLog (
    elId                INTEGER PRIMARY KEY AUTOINCREMENT,
    elLoggedTime        DATETIME,
    elFormName          VARCHAR(100) COLLATE NOCASE,
    elUserName          VARCHAR(50) COLLATE NOCASE,
    elRoutine           VARCHAR(100) COLLATE NOCASE,
    elErrorNumber       INTEGER,
    elSource            VARCHAR(250) COLLATE NOCASE,
    elDescription       VARCHAR(1000) COLLATE NOCASE,
    elMode              VARCHAR(10) COLLATE NOCASE
);

CREATE TABLE sysUserAudit (
    uaId                INTEGER PRIMARY KEY AUTOINCREMENT,
    uaTime              DATETIME,
    uaLoggedTime        DATETIME,
    uaShopId            INTEGER,
    uaUserId            INTEGER,
    uaInterfaceId       INTEGER,
    uaFormName          VARCHAR(100) COLLATE NOCASE,
    uaDocumentId        INTEGER,
    uaDocumentNo        VARCHAR(30) COLLATE NOCASE,
    uaAction            VARCHAR(1) COLLATE NOCASE,
    uaMode              VARCHAR(10) COLLATE NOCASE
);

-- FormName '*' holds the colours of every form without a row of its own.
CREATE TABLE sysFormColor (
    fcFormName          VARCHAR(100) COLLATE NOCASE PRIMARY KEY,
    fcBackColor         INTEGER,
    fcForeColor         INTEGER
);

CREATE TABLE sysGridSetting (
    gsUserId            INTEGER NOT NULL,
    gsCompanyId         INTEGER NOT NULL,
    gsGridName          VARCHAR(100) COLLATE NOCASE NOT NULL,
    gsColumn            INTEGER NOT NULL,
    gsWidth             INTEGER,
    PRIMARY KEY (gsUserId, gsCompanyId, gsGridName, gsColumn)
);

-- Views ----------------------------------------------------------------------

CREATE VIEW vwItemDescription AS
    SELECT ItemId, ItemDescription FROM aItem;

CREATE VIEW vwInquiryGodownStockAllLocation AS
    SELECT stItemId AS gsItemId, stGodownId AS gsGodownId, stLocationId AS gsLocationId,
           stShipmentId AS gsShipmentId, stQuantity AS gsStock, stItemCost AS gsItemCost,
           row_number() OVER (PARTITION BY stItemId
                              ORDER BY stGodownId, stLocationId, stShipmentId) AS SlNo
    FROM aGodownStock;

-- Issued or reserved, not yet out of the godown: pending issues of other documents,
-- and the sold lines of finished special invoices that were not despatched yet.
CREATE VIEW vwAlreadyIssuedItems AS
    SELECT indItemId, indGodownId, indLocationId, sum(qty) AS issuedGood
    FROM (SELECT piItemId AS indItemId, piGodownId AS indGodownId,
                 piLocationId AS indLocationId, piQuantity AS qty
          FROM aPendingIssue
          UNION ALL
          SELECT d.idItemId, d.idGodownId, d.locationid, d.idQuantity
          FROM losSIQuotationDetail d
          JOIN losSIQuotationHeader h ON h.ihShopId = d.idShopId AND h.ihInvoiceId = d.idInvoiceId
          WHERE d.idRateType = 0 AND d.despatch = 0 AND h.ihCancelled = 0
            AND h.ihProforma = 0 AND h.ihTransFinished = 1) AS issued
    GROUP BY indItemId, indGodownId, indLocationId;

CREATE VIEW vwShopCloseDate AS
    SELECT dcShopId AS ShopId, max(dcCloseDate) AS CloseDate
    FROM aDayClose GROUP BY dcShopId;
