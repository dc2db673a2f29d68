// The book's store in the browser's storage. The program keeps its store file in memory
// (/data/UserDefault.sqlite); this keeps a copy of it in IndexedDB, read in before the program
// starts and saved after every flush that wrote.
//
// Other tabs of the site save the same copy. A save therefore never puts this tab's whole file:
// in one IndexedDB transaction it reads the stored copy, writes into it only the keys this tab
// changed since its last save (with this tab's values, StoreMerge.cpp) and puts it back, so the
// last change of each key wins and no tab undoes a setting it did not change. With no stored
// copy (a first visit, or the site's storage cleared) the tab's whole file is the copy.
//
// A save that fails (no room) or never answers (a time limit) warns once in the console, and
// the keys wait for the next flush (or a retry 10 s later, or the page being hidden, whichever
// comes first); a connection the browser closed (storage cleared) is opened again at the next
// save.
'use strict';

class PageStore {
  constructor(folder, fileName) {
    this.file = folder + '/' + fileName;
    this.name = fileName;
    this.mergeFolder = '/merge';
    this.connection = null;
    this.pending = new Set();  // keys flushed and not yet saved
    this.saving = false;
    this.again = false;
    this.warned = false;
    this.waiters = [];
    this.saves = 0;  // saves done, for the browser test
    this.retry = null;
    addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden' && this.pending.size) this.save();
    });
  }

  static get databaseName() { return 'picturebook'; }
  static get tableName() { return 'files'; }
  static get timeLimitMs() { return 5000; }
  static get retryMs() { return 10000; }

  // The stored copy into the program's folder; resolves once done (or given up, with a warning).
  async load() {
    try {
      const bytes = await this.withTimeLimit(this.database().then(db => new Promise((resolve, reject) => {
        const request = db.transaction(PageStore.tableName).objectStore(PageStore.tableName).get(this.name);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      })));
      if (bytes) FS.writeFile(this.file, bytes);
    } catch (error) {
      console.warn('picturebook: the stored settings could not be read:', String(error));
    }
  }

  // The program flushed these keys to its file.
  flushed(keys) {
    for (const key of keys) this.pending.add(key);
    this.save();
  }

  // Resolves when no save is under way (at once when none is).
  settled() {
    return this.saving ? new Promise(resolve => this.waiters.push(resolve)) : Promise.resolve();
  }

  save() {
    if (this.saving) {
      this.again = true;
      return;
    }
    this.saving = true;
    const keys = [...this.pending];
    this.pending.clear();
    this.attempt(keys, false).then(saved => {
      if (saved) {
        this.saves += 1;
        this.warned = false;
      } else {
        for (const key of keys) this.pending.add(key);
        this.retryLater();
      }
      this.saving = false;
      if (this.again) {
        this.again = false;
        this.save();
      } else {
        this.waiters.splice(0).forEach(resolve => resolve());
      }
    });
  }

  retryLater() {
    if (this.retry) return;
    this.retry = setTimeout(() => {
      this.retry = null;
      if (this.pending.size) this.save();
    }, PageStore.retryMs);
  }

  // One save; resolves true once the transaction is committed, false (with the warning) if not.
  async attempt(keys, reopened) {
    try {
      await this.withTimeLimit(this.database().then(db => this.mergeInto(db, keys)));
      return true;
    } catch (error) {
      if (!reopened && error && error.name === 'InvalidStateError') {
        this.connection = null;  // closed under us: open it again once, now
        return this.attempt(keys, true);
      }
      if (error && error.name === 'TimeoutError') this.connection = null;
      if (!this.warned) {
        this.warned = true;
        console.warn('picturebook: the settings could not be saved in the browser (' + String(error) +
                     '); they are saved again at the next change or in a few seconds');
      }
      return false;
    }
  }

  mergeInto(db, keys) {
    return new Promise((resolve, reject) => {
      const transaction = db.transaction(PageStore.tableName, 'readwrite');
      const table = transaction.objectStore(PageStore.tableName);
      const read = table.get(this.name);
      read.onsuccess = () => table.put(this.merged(read.result, keys), this.name);
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => reject(transaction.error || new Error('the save was cancelled'));
    });
  }

  // The bytes to store: the stored copy with this tab's changed keys written in, or this tab's file.
  merged(stored, keys) {
    if (!stored || !FS.analyzePath(this.file).exists) return FS.readFile(this.file);
    FS.mkdirTree(this.mergeFolder);
    const copy = this.mergeFolder + '/' + this.name;
    try {
      FS.writeFile(copy, stored);
      const ok = Module.ccall('pb_merge_store', 'number', ['string', 'string'], [copy, keys.join('\n')]);
      return ok ? FS.readFile(copy) : FS.readFile(this.file);
    } finally {
      for (const name of FS.readdir(this.mergeFolder))
        if (name !== '.' && name !== '..') FS.unlink(this.mergeFolder + '/' + name);
    }
  }

  database() {
    if (this.connection) return Promise.resolve(this.connection);
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(PageStore.databaseName, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(PageStore.tableName);
      request.onsuccess = () => {
        const db = request.result;
        const forget = () => { if (this.connection === db) this.connection = null; };
        db.onclose = forget;  // the browser closed it: the site's storage was cleared
        db.onversionchange = () => { db.close(); forget(); };
        this.connection = db;
        resolve(db);
      };
      request.onerror = () => reject(request.error);
    });
  }

  withTimeLimit(promise) {
    let timer;
    const limit = new Promise((resolve, reject) => {
      timer = setTimeout(() => {
        const error = new Error('no answer within ' + PageStore.timeLimitMs / 1000 + ' s');
        error.name = 'TimeoutError';
        reject(error);
      }, PageStore.timeLimitMs);
    });
    return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
  }
}
